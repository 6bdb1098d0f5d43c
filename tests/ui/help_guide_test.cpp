// The user guide that lies beside the program tells of what the program does.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include "app/batch.h"
#include "ui/main_window.h"

namespace dir5 {
namespace {

std::string guide_text() {
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(help_file_name);
    std::ifstream file(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(UserGuide, DescribesEveryOptionOfTheCommandLine) {
    const std::string guide = guide_text();
    ASSERT_FALSE(guide.empty());
    std::ostringstream out, err;
    ASSERT_EQ(run_batch({"--help"}, '.', out, err), 0);
    const std::string usage = out.str();
    const std::regex option("--[a-z][a-z-]*");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it) {
        options.insert(it->str());
    }
    ASSERT_EQ(options.count("--batch"), 1u);
    for (const std::string& name : options) {
        EXPECT_NE(guide.find(name), std::string::npos) << name;
    }
}

TEST(UserGuide, SaysHowFarBackUndoGoes) {
    const std::string guide = guide_text();
    EXPECT_NE(guide.find("holds the last 1000 steps, or fewer if they would take more than 16 MB"),
              std::string::npos);
}

} // namespace
} // namespace dir5
