// Workshop > Size family…: the design at many sizes, each written into a folder of its own.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include <QDialog>

#include "exporters/exporter_table.h"
#include "exporters/size_family.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace dir5 {

class Design;

// The sizes as a list ("150,200,250") or a range ("100:300:25"), the outputs to write (one box
// per row of the exporter table), the folder, and Write. The family is written on threads
// beside the window, each size from a copy of the design as it stood when Write was pressed,
// changed to that size as typing it into A would; the progress bar follows, Cancel stops
// after the sizes begun. The printed pages (the sheet, the sail pattern) are painted on the
// window's thread once the others are written; the messages and the lines that do not fit
// follow, size by size.
class SizeFamilyWindow : public QDialog {
    Q_OBJECT
public:
    SizeFamilyWindow(Design& design, QWidget* parent);
    ~SizeFamilyWindow() override;

    QLineEdit* sizes_field() const { return sizes_; }
    QLineEdit* folder_field() const { return folder_; }
    QCheckBox* output(ExporterId id) const { return outputs_.at(id); }
    QPushButton* write_button() const { return write_; }
    QPushButton* cancel_button() const { return cancel_; }
    QProgressBar* progress() const { return progress_; }
    QLabel* message() const { return message_; }
    bool running() const { return worker_.joinable(); }

    // What the printed pages of each size need (the pattern's paper, the design's file the
    // sheet names, the page painter), asked for when Write is pressed.
    void set_write_options(std::function<WriteOptions()> options) {
        write_options_ = std::move(options);
    }

private:
    void write();
    void cancel();
    void finished(FamilyOutcome outcome);
    bool on_window_thread(const std::function<void()>& job);

    Design& design_;
    std::function<WriteOptions()> write_options_;
    QLineEdit* sizes_;
    QLineEdit* folder_;
    std::map<ExporterId, QCheckBox*> outputs_;
    QPushButton* write_;
    QPushButton* cancel_;
    QProgressBar* progress_;
    QLabel* message_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    FamilyPlan plan_;
};

} // namespace dir5
