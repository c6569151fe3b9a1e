/*
 * Rows that carry a command instead of a value: the factory reports them as buttons, makes no
 * editor for them and turns a press into a signal of the row's manager. The other factory hooks
 * stay empty because there is no editor to connect, read or commit.
 */
#include "buttonpropertymanager.h"

ButtonPropertyManager::ButtonPropertyManager(QObject *parent)
    : AbstractPropertyManager(parent)
{
}

ButtonPropertyManager::~ButtonPropertyManager()
{
    clear();
}

ButtonFactory::ButtonFactory(QObject *parent)
    : AbstractEditorFactory<ButtonPropertyManager>(parent)
{
}

bool ButtonFactory::drawsButtons() const
{
    return true;
}

void ButtonFactory::pressButton(BrowserProperty *property)
{
    // Null for a row whose manager was not added to this factory; the press then has no effect.
    if (ButtonPropertyManager *manager = propertyManager(property))
        emit manager->buttonIsClicked(property);
}

void ButtonFactory::connectPropertyManager(ButtonPropertyManager *)
{
}

void ButtonFactory::disconnectPropertyManager(ButtonPropertyManager *)
{
}

QWidget *ButtonFactory::createEditor(ButtonPropertyManager *, BrowserProperty *, QWidget *)
{
    // The button is drawn in the cell and pressed there (TreePropertyBrowser):
    // opening the cell is no press.
    return nullptr;
}

QVariant ButtonFactory::editorValue(const QWidget *) const
{
    return QVariant();
}

void ButtonFactory::applyEdit(BrowserProperty *, const QVariant &)
{
}
