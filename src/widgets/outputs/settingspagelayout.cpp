/*
 * Builds the shared parts of a settings page (input rows, hint icons, the Save and Reset pair) and
 * answers whether a page may write. A Form is created first, on a page without a layout, because
 * it installs the grid. Its add methods share one row counter, so the order of calls is the order
 * on screen. setAccessibleNames works from object names, so it has to run after the children exist
 * and are named. canSave narrows writeAccess, and both read the global coordinator.
 */
#include "settingspagelayout.h"

#include "coordinatorcore.h"
#include "messageboxu.h"
#include "resourceimages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace settingspage {

QLabel *hintLabel(QWidget *parent, const QString &objectName, const QString &hint, int size)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFixedSize(size, size);
    label->setPixmap(resourcePixmap(QStringLiteral(":/images/hint.svg"), QSize(size, size)));
    label->setScaledContents(true);
    // Without tracking, move events would arrive only while a mouse button is held.
    label->setMouseTracking(true);
    label->setProperty("Hint", hint);
    return label;
}

Form::Form(QWidget *p) : page(p), grid(new QGridLayout(p))
{
    // Rows fill columns 0 to 2; the empty column 3 takes the spare width and keeps label, input
    // and icon together.
    grid->setColumnStretch(3, 1);
}

QLabel *Form::addRow(const QString &text, QWidget *input, const QString &hintName, const QString &hint)
{
    auto *label = new QLabel(text, page);
    // With a buddy, a mnemonic in the label's text moves the focus to the input.
    label->setBuddy(input);
    grid->addWidget(label, row, 0);
    grid->addWidget(input, row, 1);
    // The name decides: a hint text without a name adds no icon.
    if (!hintName.isEmpty())
        grid->addWidget(hintLabel(page, hintName, hint), row, 2);
    ++row;
    return label;
}

QCheckBox *Form::addCheck(const QString &text, const char *name, const char *hintName, const QString &hint)
{
    auto *box = new QCheckBox(page);
    box->setObjectName(QLatin1String(name));
    addRow(text, box, QLatin1String(hintName), hint);
    return box;
}

void Form::addButtons(QPushButton **save, QPushButton **reset)
{
    auto *buttons = new QHBoxLayout;
    *save = new QPushButton(resourceIcon(QStringLiteral(":/images/save2D.svg")),
                            QCoreApplication::translate("BaseSettingsWidget", "Save"), page);
    (*save)->setObjectName(QStringLiteral("pbSave"));
    *reset = new QPushButton(resourceIcon(QStringLiteral(":/images/reset.svg")),
                             QCoreApplication::translate("BaseSettingsWidget", "Reset to default"), page);
    (*reset)->setObjectName(QStringLiteral("pbReset"));
    buttons->addWidget(*save);
    buttons->addWidget(*reset);
    buttons->addStretch();
    // Spanning all four columns keeps the wide buttons from stretching the label column. After
    // three rows the buttons land in row 3 and the counter moves to 4.
    grid->addLayout(buttons, row++, 0, 1, 4);
}

void Form::addStretch()
{
    // An empty row that takes the spare height; added last, it pushes the rows above it to the
    // top.
    grid->setRowStretch(row++, 1);
}

void setAccessibleNames(QWidget *page, const QString &checkPrefix, const QString &labelPrefix,
                        const QString &buttonPrefix, const QString &inputPrefix)
{
    static const char *const inputs[] = {"le", "sb", "cmb", "cb", "te", "de", "lw", "tw", "rb", "hs", "dte"};
    // Widgets nested inside another child are not reached.
    const auto children = page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        const QString name = child->objectName();
        if (name.startsWith(QLatin1String("lbl")))
            child->setAccessibleName(labelPrefix + name.mid(3));
        else if (name.startsWith(QLatin1String("pb")))
            child->setAccessibleName(buttonPrefix + name.mid(2));
        else if (name.startsWith(QLatin1String("cb")) && qobject_cast<QCheckBox *>(child))
            child->setAccessibleName(checkPrefix + name.mid(2));
        else {
            for (const char *prefix : inputs) {
                const QLatin1String p(prefix);
                // The capital after the prefix separates a type prefix from an ordinary word:
                // "teName" gives inputPrefix + "Name", while "text" matches nothing. The size test
                // keeps at() within the name. A "cb" child that is no QCheckBox also ends up here.
                if (name.startsWith(p) && name.size() > p.size() && name.at(p.size()).isUpper()) {
                    child->setAccessibleName(inputPrefix + name.mid(p.size()));
                    break;
                }
            }
        }
    }
}

bool writeAccess()
{
    // With no coordinator, access counts as given, and canSave is then true as well.
    return !pCoordinator || pCoordinator->writeAccess();
}

bool canSave()
{
    return writeAccess() && !(pCoordinator && pCoordinator->isViewingMode());
}

bool confirmReset()
{
    return MessageBoxU::makeQuestion(QCoreApplication::translate("BaseSettingsWidget",
                                                                 "Are you sure you want to reset the settings?"),
                                     QCoreApplication::translate("BaseSettingsWidget", "Reset settings"),
                                     QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace settingspage
