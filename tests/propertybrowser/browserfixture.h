/*
 * Builds a live tree browser wired to five property managers, so that a test can drive it with
 * mouse and key events and then read back which edits were reported. The helpers make rows in a
 * manager, but a row appears only once the test adds it, or a group holding it, to the browser.
 * Gestures find their target through the browser's model index and the view's rectangle for it.
 * Three managers get an editor factory; the read-only enumerations and the groups get none. An
 * EditLog counts from its creation, so it is made after any setup that should not count.
 */
#pragma once

// A shown browser with one manager of each kind and their factories, and the
// pointer and key gestures the tests use on it.

#include "buttonpropertymanager.h"
#include "constrainedenumpropertymanager.h"
#include "treepropertybrowser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

struct BrowserFixture
{
    BrowserFixture()
    {
        browser.setFactoryForManager(&variants, &variantFactory);
        browser.setFactoryForManager(&enums, &enumFactory);
        browser.setFactoryForManager(&buttons, &buttonFactory);
        browser.resize(500, 600);
        browser.show();
        browser.activateWindow();
        QApplication::setActiveWindow(&browser);
    }

    // Every edit notification of every manager, in order.
    struct EditLog
    {
        explicit EditLog(BrowserFixture &fixture)
            : variants(&fixture.variants, &AbstractPropertyManager::valueEdited)
            , enums(&fixture.enums, &AbstractPropertyManager::valueEdited)
            , readOnlyEnums(&fixture.readOnlyEnums, &AbstractPropertyManager::valueEdited)
            , groups(&fixture.groups, &AbstractPropertyManager::valueEdited)
            , buttons(&fixture.buttons, &ButtonPropertyManager::buttonIsClicked)
        {
        }
        int total() const
        {
            return variants.count() + enums.count() + readOnlyEnums.count() + groups.count()
                   + buttons.count();
        }
        QSignalSpy variants;
        QSignalSpy enums;
        QSignalSpy readOnlyEnums;
        QSignalSpy groups;
        QSignalSpy buttons;
    };

    BrowserProperty *variant(int type, const QString &name, const QVariant &value)
    {
        BrowserProperty *property = variants.addProperty(type, name);
        variants.setValue(property, value);
        return property;
    }
    // The position is an index into the names, not one of the values: with values {1, 10, 100}
    // position 1 stands for 10. The names go in before the position because a position outside the
    // texts is ignored.
    BrowserProperty *choice(const QString &name, const QStringList &names,
                            const QVector<int> &values, int position)
    {
        BrowserProperty *property = enums.addProperty(name);
        enums.setValues(property, values);
        enums.setEnumNames(property, names);
        enums.setValue(property, position);
        return property;
    }
    BrowserProperty *button(const QString &name, const QString &label)
    {
        BrowserProperty *property = buttons.addProperty(name);
        property->setButtonLabel(label);
        return property;
    }
    BrowserProperty *group(const QString &name, const QList<BrowserProperty *> &children)
    {
        BrowserProperty *property = groups.addProperty(name);
        for (BrowserProperty *child : children)
            property->addSubProperty(child);
        return property;
    }

    QWidget *viewport() const { return browser.view()->viewport(); }
    // Column 0 is the caption, 1 the value and 2 the help cell. The rectangle is in viewport
    // coordinates, which is why clicks go to the viewport and not to the view.
    QRect cellRect(const BrowserProperty *property, int column = 1) const
    {
        return browser.view()->visualRect(browser.indexOf(property, column));
    }
    void click(const BrowserProperty *property, int column = 1)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier,
                          cellRect(property, column).center());
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(browser.view(), Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }
    // A key typed into an open editor. The view commits on Return and Enter
    // once the editor has seen the key (a queued call): let it run.
    static void keyIn(QWidget *editor, int key)
    {
        QTest::keyClick(editor, Qt::Key(key));
        QCoreApplication::processEvents();
    }
    // Gives null both when no editor is open on the row and when the open one is of another class,
    // so a null check also tests the editor's type.
    template <class Editor>
    Editor *editorOf(const BrowserProperty *property) const
    {
        return qobject_cast<Editor *>(browser.editor(property));
    }
    // Picks an entry of an open drop-down list as the user does: opens its
    // list and clicks the entry.
    static void choose(QComboBox *combo, int row)
    {
        // The popup is a window of its own, so the entry is located only once that window is
        // exposed. If the wait fails, QVERIFY returns from this helper only and the calling test
        // goes on.
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    // Members are destroyed in reverse order: the browser goes first, then the factories, and the
    // managers last.
    VariantPropertyManager variants;
    ConstrainedEnumPropertyManager enums;
    EnumPropertyManager readOnlyEnums;
    GroupPropertyManager groups;
    ButtonPropertyManager buttons;
    VariantEditorFactory variantFactory;
    ConstrainedEnumEditorFactory enumFactory;
    ButtonFactory buttonFactory;
    TreePropertyBrowser browser;
};
