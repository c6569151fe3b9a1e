/*
 * Builds an application-modal form for one key and turns its fields into an IButtonSetts. The
 * constructor creates and fills the inputs, and setSettings() loads the values of an existing key
 * into them. The enabled state of pbOk is the gate the handlers share: edits switch it, a refused
 * identifier turns it off, and confirm() does nothing while it is off. After its checks confirm()
 * hands over to accept(), which packs the fields, emits them and closes the window.
 */
#include "ibuttonadddialog.h"

#include "coordinatorcore.h"
#include "ibuttonmodel.h"
#include "messageboxu.h"
#include "resourceicon.h"
#include "usermodel.h"
#include "userpageservices.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Reads nothing of the edited key but its slot, for the title and the accessible texts; the key's
// values arrive through setSettings().
IButtonAddDialog::IButtonAddDialog(Mode mode, IButtonModel *model, int slot, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
    , id(slot)
    , buttonModel(model)
{
    // Registered at run time so that settsChanged can also travel through a queued connection.
    qRegisterMetaType<IButtonSetts>("IButtonSetts");
    setObjectName(QStringLiteral("IButtonAddDialog"));
    // Closing deletes the dialog, so it must be created with new, and a plain pointer to it must
    // not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(480, 200);
    const bool add = mode == ADD_NEW;
    // Slots count from 0 but the title counts from 1: slot 4 is shown as key 5.
    setWindowTitle(add ? tr("Add new IButton") : tr("Edit key %1 settings").arg(slot + 1));

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout();
    const auto label = [this](const QString &text) {
        auto *l = new QLabel(text, this);
        l->setMinimumWidth(200);
        return l;
    };
    leKeyID = new QLineEdit(this);
    leKeyID->setObjectName(QStringLiteral("leKeyID"));
    leKeyID->setAccessibleName(QStringLiteral("lineKeyDialog"));
    leKeyID->setMaxLength(12);
    leKeyID->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9a-fA-F]{0,12}")),
                                                          leKeyID));
    cbUsers = new QComboBox(this);
    cbUsers->setObjectName(QStringLiteral("cbUsers"));
    cbUsers->setAccessibleName(QStringLiteral("comboUser"));
    cbUsers->setMaxVisibleItems(20);
    cbAccess = new QComboBox(this);
    cbAccess->setObjectName(QStringLiteral("cbAccess"));
    cbAccess->setAccessibleName(QStringLiteral("comboAccess"));
    cbPartitions = new QComboBox(this);
    cbPartitions->setObjectName(QStringLiteral("cbPartitions"));
    cbPartitions->setAccessibleName(QStringLiteral("comboPartitions"));
    cbPartitions->setMaxVisibleItems(20);
    for (QWidget *input : {static_cast<QWidget *>(leKeyID), static_cast<QWidget *>(cbUsers),
                           static_cast<QWidget *>(cbAccess), static_cast<QWidget *>(cbPartitions)})
        input->setFixedWidth(250);
    form->addRow(label(add ? tr("Enter key identificator:") : tr("Input new key identificator:")), leKeyID);
    form->addRow(label(add ? tr("Enter user:") : tr("Select new user:")), cbUsers);
    form->addRow(label(add ? tr("Enter access law:") : tr("Input new access law:")), cbAccess);
    form->addRow(label(add ? tr("Enter controlled partitions:") : tr("Input new controlled partitions:")),
                 cbPartitions);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    pbOk = new QPushButton(resourceIcon(QStringLiteral(":/images/confirm.svg")), tr("Ok"), this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbOk->setAccessibleName(QStringLiteral("btnOkKeyDialog"));
    pbOk->setMinimumSize(150, 30);
    pbClose = new QPushButton(resourceIcon(QStringLiteral(":/images/stop.svg")), tr("Close"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    pbClose->setAccessibleName(QStringLiteral("btnCloseKeyDialog"));
    pbClose->setMinimumSize(150, 30);
    buttons->addWidget(pbOk);
    buttons->addWidget(pbClose);
    layout->addLayout(buttons);

    userpages::setupPartitions(cbPartitions);
    // lineEdit() is null unless the box is editable.
    if (cbPartitions->lineEdit())
        cbPartitions->lineEdit()->setText(tr("Not selected"));
    // Without a coordinator or a user model the list stays empty, and accept() then reports 255 as
    // the owner.
    const UserModel *users = pCoordinator ? pCoordinator->userModel() : nullptr;
    int position = 0;
    for (const UserSettings *u : users ? users->users() : QList<UserSettings *>()) {
        ++position;
        // The user's id is kept as an int beside the name: setSettings() finds the row by it and
        // accept() reads it back, so the row order is free.
        cbUsers->addItem(u->name(), int(u->id()));
        cbUsers->setItemData(cbUsers->count() - 1, QStringLiteral("key%1User%2").arg(id).arg(position),
                             Qt::AccessibleTextRole);
    }
    cbUsers->setCurrentIndex(cbUsers->count() > 0 ? 0 : -1);
    // The order matters here: accept() and setSettings() take row n as law n + 1, so a sorted or
    // filtered list would give wrong laws.
    for (int law = KeyLawNotSet; law <= KeyLawCOP; ++law) {
        cbAccess->addItem(permissionNames.value(law));
        cbAccess->setItemData(cbAccess->count() - 1, QStringLiteral("key%1Access%2").arg(id).arg(law),
                              Qt::AccessibleTextRole);
    }
    pbOk->setEnabled(!add);
    if (add)
        pbOk->setEnabled(false);

    // Connected only after the lists are filled, so filling them does not run onListChanged().
    connect(leKeyID, &QLineEdit::textChanged, this, &IButtonAddDialog::onIdEdited);
    connect(leKeyID, &QLineEdit::returnPressed, this, &IButtonAddDialog::confirm);
    for (QComboBox *box : {cbUsers, cbAccess, cbPartitions})
        connect(box, &QComboBox::currentTextChanged, this, &IButtonAddDialog::onListChanged);
    // An edited key goes through the same checks as a new one.
    connect(pbOk, &QPushButton::clicked, this, &IButtonAddDialog::confirm);
    connect(pbClose, &QPushButton::clicked, this, &QWidget::close);
}

// Typed letters are turned to upper case: for "a1", setText("A1") emits textChanged again, and
// that nested call sets the button. The outer call only puts the cursor back, which setText() had
// moved to the end, and returns.
void IButtonAddDialog::onIdEdited(const QString &text)
{
    pbOk->setEnabled(true);
    const QString upper = text.toUpper();
    if (upper != text) {
        const int cursor = leKeyID->cursorPosition();
        leKeyID->setText(upper);
        leKeyID->setCursorPosition(cursor);
        return;
    }
    pbOk->setEnabled(!text.isEmpty());
}

void IButtonAddDialog::onListChanged()
{
    pbOk->setEnabled(!leKeyID->text().isEmpty());
}

void IButtonAddDialog::confirm()
{
    // Return in the identifier field arrives here even when the button is disabled, since the
    // validator accepts an empty text too.
    if (!pbOk->isEnabled())
        return;
    const QString hex = leKeyID->text();
    // Only an identifier of zeros is refused as zero: A to F are digits too.
    if (!IButtonSettings::isValidHexId(hex)) {
        // Stays off until a field changes, so pressing Return again does not repeat the warning.
        pbOk->setEnabled(false);
        MessageBoxU::makeWarning(tr("You can't create a key with ID 0."), windowTitle());
        return;
    }
    // When editing, the key's own slot goes along with the identifier. With no model, or after it
    // was deleted and the QPointer became null, no identifier counts as taken.
    const bool taken = buttonModel && (m_mode == EDIT ? buttonModel->isHexIdTaken(hex, id)
                                                      : buttonModel->isCurrentValueExist(hex));
    if (taken) {
        pbOk->setEnabled(false);
        MessageBoxU::makeWarning(tr("A key with this name already exists."), windowTitle());
        return;
    }
    accept();
}

// Makes no checks of its own; those are in confirm(), which a direct call skips.
void IButtonAddDialog::accept()
{
    IButtonSetts setts;
    setts.hex = leKeyID->text();
    setts.accessLaw = e_KeyAccessLaw(uint16_t(cbAccess->currentIndex() + 1));
    setts.user = cbUsers->currentIndex() >= 0 ? uint8_t(cbUsers->currentData().toUInt()) : uint8_t(255);
    // The list's mask starts at bit 0 but the record has partition n at bit n: list bits 0 and 2
    // (5) become partitions 1 and 3 (10). setSettings() shifts back.
    setts.partitions = userpages::partitionItems(cbPartitions) << 1;
    // Emitted before close(), because closing schedules the deletion of the dialog.
    emit settsChanged(setts);
    close();
}

void IButtonAddDialog::setSettings(const IButtonSetts &setts)
{
    leKeyID->setText(setts.hex);
    userpages::setPartitionItems(cbPartitions, setts.partitions >> 1);
    cbAccess->setCurrentIndex(int(setts.accessLaw) - 1);
    // An owner missing from the list gives -1, which clears the selection.
    cbUsers->setCurrentIndex(cbUsers->findData(int(setts.user)));
    // Has to come last: the setters above emit change signals whose handlers enable OK. Freshly
    // loaded values thus leave it off until the user changes something.
    pbOk->setEnabled(false);
}
