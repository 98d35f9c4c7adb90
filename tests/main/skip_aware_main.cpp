// The test programs' main: GoogleTest's own, but GoogleTest's skip mark
// shows only for a test that skipped itself, and such tests are named for
// the test command. GoogleTest marks the tests of a suite whose set-up
// failed as skipped, and ctest takes that mark for a skip whatever the exit
// code; there they show as not run, and fail.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// What the printer writes, with the skip mark renamed.
template <typename Print>
void PrintWithoutSkipMark(Print print)
{
    std::fflush(stdout);
    FILE* caught = std::tmpfile();
    const int saved = dup(fileno(stdout));
    if (caught == nullptr || saved < 0) {
        print();
        return;
    }
    dup2(fileno(caught), fileno(stdout));
    print();
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    std::string text;
    std::rewind(caught);
    for (int c = std::fgetc(caught); c != EOF; c = std::fgetc(caught))
        text += static_cast<char>(c);
    std::fclose(caught);
    const std::string mark = "[  SKIPPED ]";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
        text.replace(at, mark.size(), "[  NOT RUN ]");
    std::fputs(text.c_str(), stdout);
}

class SetUpFailuresNotSkipped : public testing::TestEventListener
{
public:
    explicit SetUpFailuresNotSkipped(testing::TestEventListener* printer) : printer_(printer) {}

    void OnTestProgramStart(const testing::UnitTest& unit) override { printer_->OnTestProgramStart(unit); }
    void OnTestIterationStart(const testing::UnitTest& unit, int iteration) override
    {
        printer_->OnTestIterationStart(unit, iteration);
    }
    void OnEnvironmentsSetUpStart(const testing::UnitTest& unit) override { printer_->OnEnvironmentsSetUpStart(unit); }
    void OnEnvironmentsSetUpEnd(const testing::UnitTest& unit) override { printer_->OnEnvironmentsSetUpEnd(unit); }
    void OnTestSuiteStart(const testing::TestSuite& suite) override { printer_->OnTestSuiteStart(suite); }
    void OnTestStart(const testing::TestInfo& test) override { printer_->OnTestStart(test); }
    void OnTestPartResult(const testing::TestPartResult& result) override { printer_->OnTestPartResult(result); }
    void OnTestEnd(const testing::TestInfo& test) override
    {
        const testing::TestSuite* suite = testing::UnitTest::GetInstance()->current_test_suite();
        if (suite != nullptr && suite->ad_hoc_test_result().Failed())
            PrintWithoutSkipMark([&] { printer_->OnTestEnd(test); });
        else
            printer_->OnTestEnd(test);
    }
    void OnTestSuiteEnd(const testing::TestSuite& suite) override { printer_->OnTestSuiteEnd(suite); }
    void OnEnvironmentsTearDownStart(const testing::UnitTest& unit) override
    {
        printer_->OnEnvironmentsTearDownStart(unit);
    }
    void OnEnvironmentsTearDownEnd(const testing::UnitTest& unit) override
    {
        printer_->OnEnvironmentsTearDownEnd(unit);
    }
    void OnTestIterationEnd(const testing::UnitTest& unit, int iteration) override
    {
        if (unit.Failed())
            PrintWithoutSkipMark([&] { printer_->OnTestIterationEnd(unit, iteration); });
        else
            printer_->OnTestIterationEnd(unit, iteration);
    }
    void OnTestProgramEnd(const testing::UnitTest& unit) override { printer_->OnTestProgramEnd(unit); }

private:
    std::unique_ptr<testing::TestEventListener> printer_;
};

// Adds the name of each test that skipped itself, a line each, to the file
// that VQ_SKIPPED_TESTS names: ctest runs a suite's tests in one process
// and sees only the suite. A disabled test that the filter chose, or one
// of a disabled suite, is named too: it never runs, and passed unseen. So
// is each test that a global environment's skip kept from running: it has
// no skip mark of its own.
void NameTheSkips(const testing::UnitTest& unit)
{
    const char* path = std::getenv("VQ_SKIPPED_TESTS");
    if (path == nullptr || *path == '\0')
        return;
    const bool environmentSkipped = unit.ad_hoc_test_result().Skipped();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        if (suite.ad_hoc_test_result().Failed())
            continue;
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            // Reportable and not run: chosen by the filter, but disabled.
            const bool disabled = test.is_reportable() && !test.should_run();
            if (!disabled && !(test.should_run() && (environmentSkipped || test.result()->Skipped())))
                continue;
            // One write a line, appended: processes side by side add to one file.
            const std::string line = std::string(suite.name()) + "." + test.name() + "\n";
            if (FILE* file = std::fopen(path, "a")) {
                std::fwrite(line.data(), 1, line.size(), file);
                std::fclose(file);
            }
        }
    }
}

// Settings the program writes (the registry hive, where the file dialogs
// also keep their last folder) go to a folder of its own, unless the caller
// names one: a test run leaves the user's settings alone, and no test
// program sees another's. Empty when the caller named one.
std::filesystem::path UsePrivateSettingsFolder()
{
    if (const char* given = std::getenv("VQ_REGISTRY_DIR"); given != nullptr && *given != '\0')
        return {};
    std::string pattern = (std::filesystem::temp_directory_path() / "vq-test-settings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    setenv("VQ_REGISTRY_DIR", pattern.c_str(), 1);
    return pattern;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path settings = UsePrivateSettingsFolder();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    testing::TestEventListeners& listeners = unit.listeners();
    if (testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer()))
        listeners.Append(new SetUpFailuresNotSkipped(printer));
    const int status = RUN_ALL_TESTS();
    NameTheSkips(unit);
    std::error_code ignored;
    if (!settings.empty())
        std::filesystem::remove_all(settings, ignored);
    return status;
}
