#pragma once

#include "sensor.h"
#include "sensorproperty.h"

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class BrowserProperty;
class ButtonFactory;
class ButtonPropertyManager;
class ConstrainedEnumEditorFactory;
class ConstrainedEnumPropertyManager;
class EnumPropertyManager;
class GroupPropertyManager;
class SourceTimer;
class TimerSource;
class TreePropertyBrowser;
class VariantEditorFactory;
class VariantPropertyManager;

// Shows the property tree of one device (SensorPropertyTree) and turns the
// user's edits into calls of the records' write callbacks.
//
// Edits wait applyDelayMs after the last one and are then applied in the
// order they were made, each row once with its last value; a row keeps what
// the user entered until then. Only the user's own edits are applied: values,
// texts and ranges the browser shows after a refresh never come back as a
// write.
//
// Who may do what (Access, asked at every action):
// - edits: once the panel's settings are read (or a file is loaded), and in
//   viewing mode (they go into the file) or for a logged-in user with full
//   rights and write access; otherwise the tree is read-only;
// - commands (command rows: valves, counters, test modes, dialogs): only on a
//   press of the button (mouse or an explicit key), with the same rights,
//   never in viewing mode; a command that asks first acts only on Yes.
//
// A new live status or settings record of the device refreshes the rows in
// place (open editors stay open); only a device whose tree changed shape
// (reloadProperties) has its rows rebuilt, after the current event.
class SensorPropertiesWidget : public QWidget
{
    Q_OBJECT
public:
    struct Access
    {
        bool loaded = false;     // the settings are read, or a file is loaded
        bool viewing = false;    // a file is viewed instead of a panel
        bool fullRights = false; // a user with full rights and write access
    };
    using AccessProvider = std::function<Access()>;
    // Asks a Yes/No question; true for Yes.
    using Question = std::function<bool(const QString &text)>;

    static constexpr int applyDelayMs = 200;

    // timers: the apply delay's clock; null means the coordinator's (or the
    // system's).
    explicit SensorPropertiesWidget(QWidget *parent = nullptr, TimerSource *timers = nullptr);
    ~SensorPropertiesWidget() override;

    // Shows the device; null leaves the browser empty.
    void setSensor(Sensor::SPtr sensor);
    Sensor::SPtr sensor() const { return m_sensor; }
    // Forgets the device (its pending edits too) and empties the browser.
    void reset();
    // Rebuilds every row from the device's current tree.
    void reload();
    // Re-reads every row from the device.
    void refreshProperties();

    // The clock of the apply delay; an edit waiting for it waits for the new
    // one.
    void setTimerSource(TimerSource *timers);
    // By default the program's coordinator answers; without one nothing may
    // be done.
    void setAccessProvider(AccessProvider provider);
    // By default a question box.
    void setQuestion(Question question);
    bool canEdit() const;
    bool canCommand() const;

    // The width at which the rows shown read whole: the captions, the values
    // (up to preferredValueWidth each), the help column and the scroll bar.
    int preferredWidth() const;
    // The values keep at least this width where the captions take most of
    // the tree; the tree then scrolls sideways.
    static constexpr int minimumValueWidth = 80;
    static constexpr int preferredValueWidth = 220;

    // Inspection.
    TreePropertyBrowser *browser() const { return m_browser; }
    // The first row shown for a record tagged `tag`.
    BrowserProperty *row(const QString &tag) const;
    // The record shown by a row, or null.
    std::shared_ptr<SensorProperty> record(const BrowserProperty *row) const;
    // Whether a user's edit waits for the apply delay.
    bool hasPendingEdits() const { return !m_pending.isEmpty(); }

protected:
    // Fits the columns to a new width of the rows' area.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The caption column as wide as the longest caption shown, the values
    // the rest (at least minimumValueWidth), the help column its own width.
    void fitColumns();
    // The same once the rows changed (a rebuild adds them one by one).
    void queueFitColumns();
    struct Binding
    {
        std::weak_ptr<SensorProperty> record;
        BrowserProperty *row = nullptr;
    };
    struct Pending
    {
        std::weak_ptr<SensorProperty> record;
        BrowserProperty *row = nullptr;
        QVariant value;
    };

    BrowserProperty *createRow(const SensorProperty::Node &node);
    void bind(const SensorProperty::Node &node, BrowserProperty *row);
    void clearRows();
    void connectDevice();
    void updateAccess();
    void updateRow(const Binding &binding, bool locked, bool online);
    void applyColor(BrowserProperty *row, SensorProperty &record, bool online);

    void onEdited(BrowserProperty *row, const QVariant &value);
    void applyPending();
    void onButton(BrowserProperty *row);
    void onRangesUpdated(double minThreshold, double maxThreshold, const QString &tag);
    void onButtonTextUpdate(const QString &tag, const QString &text);
    void scheduleReload();

    TreePropertyBrowser *m_browser;
    VariantPropertyManager *m_manager;
    EnumPropertyManager *m_enumManager;
    ConstrainedEnumPropertyManager *m_editorEnumManager;
    GroupPropertyManager *m_groupManager;
    ButtonPropertyManager *m_editorButtonManager;
    VariantEditorFactory *m_variantFactory;
    ConstrainedEnumEditorFactory *m_enumFactory;
    ButtonFactory *m_buttonFactory;
    SourceTimer *m_writeTimer = nullptr;

    Sensor::SPtr m_sensor;
    // The root node of the tree shown, so that a rebuilt tree is noticed.
    std::weak_ptr<SensorProperty> m_root;
    QVector<QMetaObject::Connection> m_deviceConnections;
    QVector<Binding> m_bindings;
    QHash<const BrowserProperty *, int> m_bindingOf;
    // Variant rows by record tag (the last row of a tag wins), for ranges.
    QHash<QString, BrowserProperty *> m_varPropMap;
    QVector<Pending> m_pending;
    QIcon m_groupIcon;
    // Rows the user may edit: editable values and enumerations, commands.
    QIcon m_editIcon;
    AccessProvider m_access;
    Question m_question;
    bool m_reloadQueued = false;
    bool m_fitQueued = false;
};
