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
// after the sizes begun. The files of a row painted with the toolkit (the sheet) are painted
// here once the others are written.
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

    // The name of an output's file in each size's folder: "kite" and the extension of the
    // row's files ("kite.DIR5.txt", "kite.csv").
    static std::string file_name(const Exporter& exporter);

private:
    void write();
    void cancel();
    void finished(FamilyOutcome outcome);

    Design& design_;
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
