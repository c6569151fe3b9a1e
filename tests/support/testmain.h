#pragma once

// The main function of every test executable. A test source ends with
//     MORVANE_TEST_MAIN(TestClass)          // a QApplication, as QTEST_MAIN
// or  MORVANE_TEST_GUILESS_MAIN(TestClass)  // a QCoreApplication
// instead of Qt's QTEST_MAIN. The macro only adds the class to the
// executable's list; main() (testmain.cpp) runs one class per process:
//     <executable> <test class or source file> [Qt Test options and functions]
// An executable holding a single class also runs it without the first
// argument, as QTEST_MAIN would. A class may have a static initMain(), called
// before the application is made (as with QTEST_MAIN).

#include <QApplication>
#include <QCoreApplication>
#include <QtTest/qtest.h>

namespace MorvaneTest {

using RunFunction = int (*)(int argc, char **argv);

// Adds a test class to this executable's list; always true.
bool addTestClass(const char *className, const char *sourceFile, RunFunction run);

template <class Application, class TestClass>
int runTestClass(int argc, char **argv)
{
    QTest::Internal::callInitMain<TestClass>();
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace MorvaneTest

#define MORVANE_TEST_MAIN(TestClass)                                                        \
    [[maybe_unused]] static const bool morvaneTestAdded_##TestClass =                       \
        MorvaneTest::addTestClass(#TestClass, __FILE__,                                     \
                                  &MorvaneTest::runTestClass<QApplication, TestClass>);

#define MORVANE_TEST_GUILESS_MAIN(TestClass)                                                \
    [[maybe_unused]] static const bool morvaneTestAdded_##TestClass =                       \
        MorvaneTest::addTestClass(#TestClass, __FILE__,                                     \
                                  &MorvaneTest::runTestClass<QCoreApplication, TestClass>);
