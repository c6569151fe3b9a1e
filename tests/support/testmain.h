#ifndef MORVANE_TESTMAIN_H
#define MORVANE_TESTMAIN_H

// The main function of every test executable. A test source ends with
//     MORVANE_TEST_MAIN(TestClass)          // a QApplication, as QTEST_MAIN
// or  MORVANE_TEST_GUILESS_MAIN(TestClass)  // a QCoreApplication
// instead of Qt's QTEST_MAIN. The macro only adds the class to the
// executable's list; main() (testmain.cpp) runs one class per process:
//     <executable> <test class or source file> [Qt Test options and functions]
// An executable holding a single class also runs it without the first
// argument, as QTEST_MAIN would. A class may have a static initMain(), called
// before the application is made (as with QTEST_MAIN).
//
// The tests' precompiled header carries this header, so a source that still
// ends with Qt's QTEST_MAIN, QTEST_GUILESS_MAIN or QTEST_APPLESS_MAIN is built
// grouped as well: those macros are redefined below to the registering form
// (Qt's own header, included here first, is not read again). Include guards,
// not #pragma once: GCC keeps the guard's macro in a precompiled header.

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

// A class that makes its own application, or needs none.
template <class TestClass>
int runApplessTestClass(int argc, char **argv)
{
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace MorvaneTest

#define MORVANE_TEST_CONCAT2(a, b) a##b
#define MORVANE_TEST_CONCAT(a, b) MORVANE_TEST_CONCAT2(a, b)
// One registration per test class; the name is unique within a translation
// unit (the class may be named with its namespace).
#define MORVANE_TEST_ADD(TestClass, run)                                                    \
    [[maybe_unused]] static const bool MORVANE_TEST_CONCAT(morvaneTestAdded_, __COUNTER__) = \
        MorvaneTest::addTestClass(#TestClass, __FILE__, run);

#define MORVANE_TEST_MAIN(TestClass)                                                        \
    MORVANE_TEST_ADD(TestClass, (&MorvaneTest::runTestClass<QApplication, TestClass>))
#define MORVANE_TEST_GUILESS_MAIN(TestClass)                                                \
    MORVANE_TEST_ADD(TestClass, (&MorvaneTest::runTestClass<QCoreApplication, TestClass>))
#define MORVANE_TEST_APPLESS_MAIN(TestClass)                                                \
    MORVANE_TEST_ADD(TestClass, (&MorvaneTest::runApplessTestClass<TestClass>))

// Qt's forms register too, so every test source can share an executable.
#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN
#define QTEST_MAIN(TestClass) MORVANE_TEST_MAIN(TestClass)
#define QTEST_GUILESS_MAIN(TestClass) MORVANE_TEST_GUILESS_MAIN(TestClass)
#define QTEST_APPLESS_MAIN(TestClass) MORVANE_TEST_APPLESS_MAIN(TestClass)

#endif // MORVANE_TESTMAIN_H
