#pragma once

#include "editorfactory.h"

// Command rows: no value, a push button in the value cell whose text is the
// row's button label (BrowserProperty::setButtonLabel).
class ButtonPropertyManager : public AbstractPropertyManager
{
    Q_OBJECT
public:
    explicit ButtonPropertyManager(QObject *parent = nullptr);
    ~ButtonPropertyManager() override;
    using AbstractPropertyManager::addProperty;

signals:
    // The user pressed the row's button: a mouse click on it, or Space or
    // Enter while its row is the current one, in a browser that lets the row
    // act (ButtonFactory, TreePropertyBrowser). Moving onto the row, opening
    // its cell or anything the program does never emits it.
    void buttonIsClicked(BrowserProperty *property);

private:
    friend class ButtonFactory;
};

// Makes the rows of its ButtonPropertyManagers push buttons in a browser.
// They open no editor; a press reaches the manager's buttonIsClicked.
class ButtonFactory : public AbstractEditorFactory<ButtonPropertyManager>
{
public:
    explicit ButtonFactory(QObject *parent = nullptr);
    using AbstractEditorFactory<ButtonPropertyManager>::createEditor;

    bool drawsButtons() const override;
    void pressButton(BrowserProperty *property) override;

protected:
    void connectPropertyManager(ButtonPropertyManager *manager) override;
    QWidget *createEditor(ButtonPropertyManager *manager, BrowserProperty *property,
                          QWidget *parent) override;
    void disconnectPropertyManager(ButtonPropertyManager *manager) override;
    QVariant editorValue(const QWidget *editor) const override;
    void applyEdit(BrowserProperty *property, const QVariant &value) override;
};
