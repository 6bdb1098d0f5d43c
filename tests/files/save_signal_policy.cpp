// The file tests run as the program runs: with the save's signal policy set before any save.
#include <gtest/gtest.h>

#include "files/temporary_file.h"

namespace {

class SaveSignalPolicy : public ::testing::Environment {
public:
    void SetUp() override { dir5::install_save_signal_policy(); }
};

const ::testing::Environment* const policy =
    ::testing::AddGlobalTestEnvironment(new SaveSignalPolicy);

} // namespace
