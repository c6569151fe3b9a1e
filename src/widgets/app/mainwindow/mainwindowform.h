/*
 * Holds the main window's widgets, menus and actions as plain public pointers, grouped by the tab
 * or bar they belong to. Every pointer starts null, and the struct has neither a constructor to
 * build the tree nor a destructor to free it. The window is an argument of both methods and is not
 * stored, so a caller passes it again each time. Copying the struct copies the pointers only, and
 * both copies then refer to the same widgets.
 */
#pragma once

#include <QtGlobal>

class QAction;
class QFrame;
class QGridLayout;
class QLabel;
class QListWidget;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class QComboBox;

// A forward declaration is enough to hold a pointer. Code that calls a method on one of these
// members, or passes it where a QWidget pointer is expected, must include the class's own header,
// because the base class is unknown here.
class ComboBox;
class PartitionsStatusWidget;
class GSMStatusWidget;
class PowerStatusWidgetIsp0;
class PowerStatusWidgetIsp1;
class PowerStatusWidgetIsp2;
class JournalWidget;
class DirectionsWidget;
class UsersWidget;
class IButtonsWidget;
class OnlineUpdateWidget;
class ObjectSettingsWidget;
class DateTimeSettingsWidget;
class DeviceSettingsWidget;
class LedsSettingsWidget;
class BeeperSettingsWidget;
class EthernetSettingsWidget;
class WirelessSettingsWidget;
class IButtonConfigWidget;
class GSMSettingsWidget;
class DebugSettingsWidget;
class OutputGroupsSettingsWidget;
class AssertLogView;
class RealTime22bViewForm;

// The widget tree of the main window: nine main tabs with their pages, the
// menus and actions, and the status bar. Every widget carries the object
// name by which the rest of the program and the tests find it.
struct Ui_MainWindow
{
    QWidget *centralwidget = nullptr;
    QTabWidget *twMain = nullptr;

    // Status
    QWidget *tabStatus = nullptr;
    PartitionsStatusWidget *partitionStatusWidget = nullptr;
    GSMStatusWidget *gsmStatusWidget = nullptr;
    // Each page of this stack has a page widget and a status widget of its own below. The page
    // members are declared in the order isp2, isp0, isp1, so don't derive a stack index from the
    // number in the name; compare page pointers instead.
    QStackedWidget *stWPowerStatus = nullptr;
    QWidget *page_isp2 = nullptr;
    QWidget *page_isp0 = nullptr;
    QWidget *page_isp1 = nullptr;
    PowerStatusWidgetIsp2 *powerStatusWidgetIsp2 = nullptr;
    PowerStatusWidgetIsp0 *powerStatusWidgetIsp0 = nullptr;
    PowerStatusWidgetIsp1 *powerStatusWidgetIsp1 = nullptr;

    // Journal
    QWidget *tabJournal = nullptr;
    JournalWidget *journalWidget = nullptr;

    // Devices
    QWidget *tabPartitions = nullptr;
    QSplitter *splitter = nullptr;
    QFrame *frmPartitionButtons = nullptr;
    QListWidget *lwPartitions = nullptr;
    QFrame *frmPartitionWidgets = nullptr;
    QVBoxLayout *partitionWidgetsLayout = nullptr;

    // Channels, Users, IButtons
    QWidget *tabChannels = nullptr;
    DirectionsWidget *directionsWidget = nullptr;
    QWidget *tabUsers = nullptr;
    UsersWidget *usersWidget = nullptr;
    QWidget *tabIButtons = nullptr;
    IButtonsWidget *ibuttonsWidget = nullptr;

    // Settings
    QWidget *tabSettings = nullptr;
    QListWidget *settingsList = nullptr;
    QFrame *line_2 = nullptr;
    QStackedWidget *swSettings = nullptr;
    ObjectSettingsWidget *objectSettingsWidget = nullptr;
    DateTimeSettingsWidget *dateTimeSettingsWidget = nullptr;
    DeviceSettingsWidget *deviceSettingsWidget = nullptr;
    LedsSettingsWidget *ledsSettingsWidget = nullptr;
    BeeperSettingsWidget *beeperSettingsWidget = nullptr;
    EthernetSettingsWidget *ethernetSettingsWidget = nullptr;
    WirelessSettingsWidget *wirelessSettingsWidget = nullptr;
    IButtonConfigWidget *ibuttonConfigWidget = nullptr;
    GSMSettingsWidget *gsmSettingsWidget = nullptr;
    DebugSettingsWidget *debugSettingsWidget = nullptr;
    OutputGroupsSettingsWidget *outputGroupsWidget = nullptr;
    QLabel *lblSettingsStatus = nullptr;
    QFrame *line_3 = nullptr;
    QLabel *lblSettingsHint = nullptr;

    // Update
    QWidget *tabUpdate = nullptr;
    OnlineUpdateWidget *onlineUpdateWidget = nullptr;

    // Debug tools
    QWidget *tabDebug = nullptr;
    QTabWidget *tabWidget = nullptr;
    QWidget *tab = nullptr;
    AssertLogView *assertLogView = nullptr;
    QWidget *tab_2 = nullptr;
    // The member name has to differ from the type name, since a member called RealTime22bViewForm
    // would hide the class inside this struct. The form shows no live data until its setProtocol
    // has been given a protocol.
    RealTime22bViewForm *RealTime22bViewForm1 = nullptr;
    QWidget *tab_3 = nullptr;
    QPlainTextEdit *ptShell = nullptr;
    QComboBox *cbCommand = nullptr;
    QWidget *tab_4 = nullptr;
    QLabel *lblLogLevel = nullptr;
    // This is the program's own ComboBox, not the QComboBox used for cbCommand above. With only
    // forward declarations in view, the compiler treats the two as unrelated types.
    ComboBox *cbLogLevel = nullptr;
    QLabel *label_2 = nullptr;
    ComboBox *cbLoggerModules = nullptr;
    QPushButton *pbClear = nullptr;
    QPlainTextEdit *ptLog = nullptr;

    // Menus and actions
    QMenuBar *menubar = nullptr;
    QMenu *menufile = nullptr;
    QMenu *menuDevice = nullptr;
    QMenu *menuabout = nullptr;
    QAction *actionLoadSettings = nullptr;
    QAction *actionSaveSettings = nullptr;
    QAction *actionReadDebugLog = nullptr;
    QAction *actionViewconfig = nullptr;
    QAction *actionexit = nullptr;
    QAction *actionConnect = nullptr;
    QAction *actionDisconnect = nullptr;
    QAction *actionRestart = nullptr;
    QAction *actionResetToDefault = nullptr;
    QAction *actionabout = nullptr;
    QAction *acToggleConfig = nullptr;

    QStatusBar *statusBar = nullptr;

    // Must run before any member is dereferenced, as the initializers above leave them all null.
    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);
};
