/*
 * Collects test classes while static objects are initialised, then runs one of them per process.
 * main() matches its first argument against the registered names and files, falls back to a sole
 * class, and otherwise prints the choices and returns 2.
 */
#include "testmain.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct TestClassEntry
{
    const char *className;
    const char *sourceFile;
    MorvaneTest::RunFunction run;
};

std::vector<TestClassEntry> &testClasses()
{
    // A local static is made on first use, so registrations from other source files work whatever
    // order their statics are initialised in.
    static std::vector<TestClassEntry> classes;
    return classes;
}

// A class is chosen by its name or by its source file: the file's path, or
// its end after a '/' (CTest passes the path below tests/).
bool selects(const TestClassEntry &entry, const char *selector)
{
    if (std::strcmp(entry.className, selector) == 0 || std::strcmp(entry.sourceFile, selector) == 0)
        return true;
    const size_t fileLength = std::strlen(entry.sourceFile);
    const size_t selectorLength = std::strlen(selector);
    // For a/users/tst_keys.cpp the selector tst_keys.cpp matches, as a '/' stands before it;
    // keys.cpp does not, because '_' does. The length check keeps the index from going below 0.
    return selectorLength > 0 && selectorLength < fileLength
           && entry.sourceFile[fileLength - selectorLength - 1] == '/'
           && std::strcmp(entry.sourceFile + fileLength - selectorLength, selector) == 0;
}

} // namespace

bool MorvaneTest::addTestClass(const char *className, const char *sourceFile, RunFunction run)
{
    testClasses().push_back({className, sourceFile, run});
    return true;
}

int main(int argc, char **argv)
{
    const std::vector<TestClassEntry> &classes = testClasses();
    const TestClassEntry *chosen = nullptr;
    if (argc > 1) {
        for (const TestClassEntry &entry : classes) {
            if (selects(entry, argv[1])) {
                chosen = &entry;
                break;
            }
        }
    }
    if (chosen) {
        // The selector is ours; Qt Test gets the rest.
        for (int i = 1; i < argc; ++i)
            argv[i] = argv[i + 1];
        // The loop also moved the null pointer at argv[argc] down, so the shortened list still
        // ends with one.
        --argc;
    } else if (classes.size() == 1) {
        chosen = &classes.front();
    } else {
        std::fprintf(stderr, "usage: %s <test class or source file> [Qt Test arguments]\n"
                             "test classes:\n", argc > 0 ? argv[0] : "test");
        for (const TestClassEntry &entry : classes)
            std::fprintf(stderr, "  %s  (%s)\n", entry.className, entry.sourceFile);
        return 2;
    }
    // Set before the run, so that Qt Test looks up test data relative to the chosen class's
    // source.
    QTest::setMainSourcePath(chosen->sourceFile, QT_TESTCASE_BUILDDIR);
    return chosen->run(argc, argv);
}
