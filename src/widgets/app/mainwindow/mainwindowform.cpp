/*
 * Builds the main window's widget tree, style sheet, actions and menus in code, and fills in the
 * visible texts separately. setupUi creates the widgets and stores those other code needs in
 * members of Ui_MainWindow. It then calls retranslateUi, which dereferences those members, and so
 * must never run before setupUi has made them. Small helpers give each object its name, and the
 * style sheet finds several widgets by that name, so renaming one of those also means changing its
 * selectors. Widgets and actions hang below the window in Qt's parent tree and are deleted with
 * it. No signals are connected here.
 */
#include "mainwindowform.h"

#include "assertlogview.h"
#include "beepersettingswidget.h"
#include "combobox.h"
#include "datetimesettingswidget.h"
#include "debugsettingswidget.h"
#include "devicesettingswidget.h"
#include "directionswidget.h"
#include "ethernetsettingswidget.h"
#include "gsmsettingswidget.h"
#include "gsmstatuswidget.h"
#include "ibuttonconfigwidget.h"
#include "ibuttonswidget.h"
#include "journalwidget.h"
#include "ledssettingswidget.h"
#include "objectsettingswidget.h"
#include "onlineupdatewidget.h"
#include "outputgroupssettingswidget.h"
#include "pagesizing.h"
#include "partitionsstatuswidget.h"
#include "powerstatuswidget.h"
#include "realtime22bviewform.h"
#include "resourceicon.h"
#include "restyle.h"
#include "userswidget.h"
#include "wirelesssettingswidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The look of a tab bar: the main tabs and the inner debug tabs share the
// scheme and differ in font size and minimum tab size.
QString tabStyle(const char *tabWidget, int points, int minWidth, int minHeight)
{
    // Each arg() call replaces every occurrence of the lowest numbered marker left, so the calls
    // must stay in the order name, points, width, height. For example, ("twMain", 12, 110, 40)
    // gives rules for QTabWidget#twMain with a 12pt font and tabs at least 110px by 40px. The
    // child selector ">" matches only the tab bar directly inside the named widget, so the rules
    // of the main tabs do not reach the debug tabs nested in one of their pages.
    return QStringLiteral(R"(
QTabWidget#%1 > QTabBar { border: 5px solid rgb(4, 107, 174); }
QTabWidget#%1 > QTabBar::tab {
    font: %2pt "Segoe UI Light";
    background-color: white;
    border: 1px solid white;
    min-width: %3px;
    min-height: %4px;
    padding-bottom: 5px;
}
QTabWidget#%1 > QTabBar::tab:selected {
    background-color: rgb(210, 230, 255);
    color: black;
    border: 1px solid rgb(0, 114, 188);
    border-bottom-color: white;
}
QTabWidget#%1 > QTabBar::tab:hover {
    background-color: rgb(230, 245, 255);
    border: 1px solid rgb(0, 114, 188);
}
QTabWidget#%1 > QTabBar::tab:!selected {
    margin-top: 2px;
    border-bottom-color: rgb(150, 150, 150);
}
)")
        .arg(QLatin1String(tabWidget))
        .arg(points)
        .arg(minWidth)
        .arg(minHeight);
}

// The rest of the look. The font size and minimum width of the main tabs are
// set again on the tab bar itself whenever the window is resized.
const char *const windowStyle = R"(
#centralwidget { background-color: white; }

QFrame#frmPartitionButtons QPushButton {
    font: 16pt "Segoe UI Light";
    color: rgb(66, 66, 66);
    text-align: left;
    padding: 3px;
    padding-left: 8px;
    background-color: white;
    border: 1px solid white;
}
QFrame#frmPartitionButtons QPushButton:hover {
    background-color: rgb(230, 245, 255);
    border: 1px solid rgb(0, 114, 188);
    border-top-left-radius: 3px;
    border-bottom-left-radius: 3px;
    border-right-color: white;
}
QFrame#frmPartitionButtons QPushButton:checked {
    background-color: rgb(210, 230, 255);
    color: black;
    border: 1px solid rgb(0, 114, 188);
    border-top-left-radius: 3px;
    border-bottom-left-radius: 3px;
    border-right-color: white;
}

QListWidget#settingsList {
    font: 16pt "Segoe UI Light";
    font-weight: normal;
    border: none;
    outline: none;
}
QListWidget#settingsList::item {
    color: rgb(66, 66, 66);
    padding: 10px;
    border: 1px solid white;
    border-radius: 3px;
}
QListWidget#settingsList::item:hover {
    background-color: rgb(230, 245, 255);
    border: 1px solid rgb(0, 114, 188);
}
QListWidget#settingsList::item:selected {
    background-color: rgb(210, 230, 255);
    color: black;
    border: 1px solid rgb(0, 114, 188);
}
)";

// Makes content fill page from edge to edge and returns page, so that the call can stand inside
// addTab() or addWidget(). The page must not have a layout yet, because Qt refuses to install a
// second one on the same widget.
QWidget *pageWith(QWidget *page, QWidget *content)
{
    auto *layout = new QVBoxLayout(page);
    // Without this the style's default margins would leave a border around the content.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return page;
}

// Makes a plain container. The parent takes ownership, and the name is what style sheet selectors
// such as #centralwidget match.
QWidget *namedWidget(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Names a widget that has just been created and hands it back with its own type, so that creation,
// naming and assignment to a typed member fit in one expression without a cast. A name used in the
// style sheet must match its selector letter for letter, as with settingsList and
// frmPartitionButtons.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A standard command (open, save, exit, reload) names its icon of the
// desktop theme: the theme's icon when it has one, else the program's picture.
QAction *action(QMainWindow *window, const char *name, const char *icon, const char *themeIcon = nullptr)
{
    // The window owns the action; a menu that later shows it only refers to it, so one action can
    // appear in several places.
    auto *a = new QAction(window);
    a->setObjectName(QLatin1String(name));
    // A null icon name leaves the action without an icon, as for acToggleConfig. The theme name is
    // looked at only inside this branch, so it has no effect on its own.
    if (icon) {
        const QIcon picture = resourceIcon(QLatin1String(icon));
        a->setIcon(themeIcon ? QIcon::fromTheme(QLatin1String(themeIcon), picture) : picture);
    }
    return a;
}

// A separator for a layout: HLine or VLine chooses the direction, and the sunken shadow draws it
// as an engraved groove instead of a flat stroke.
QFrame *line(QWidget *parent, const char *name, QFrame::Shape shape)
{
    auto *frame = named(new QFrame(parent), name);
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

} // namespace

// Expects a window that has not been set up yet: a second call would build another set of widgets
// and overwrite the members pointing to the first. Pages are built in tab order, the texts come
// after all the widgets exist, and the starting selections come last.
void Ui_MainWindow::setupUi(QMainWindow *window)
{
    window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(1024, 650);
    // Set on the window, the sheet applies to all its descendants. The two tabStyle() calls differ
    // only in numbers: the main tabs get 12pt and at least 110 by 40 pixels, the inner debug tabs
    // 10pt and at least 200 by 20.
    window->setStyleSheet(tabStyle("twMain", 12, 110, 40) + tabStyle("tabWidget", 10, 200, 20)
                          + QLatin1String(windowStyle));

    centralwidget = namedWidget(window, "centralwidget");
    auto *centralLayout = new QVBoxLayout(centralwidget);
    centralLayout->setContentsMargins(0, 0, 0, 0);

    twMain = named(new QTabWidget(centralwidget), "twMain");
    twMain->setTabShape(QTabWidget::Rounded);
    // When the tabs do not fit, the bar shows arrows to scroll through them; otherwise their total
    // width would hold the window to a large minimum width.
    twMain->setUsesScrollButtons(true);
    twMain->setDocumentMode(false);
    twMain->tabBar()->setObjectName(QStringLiteral("tabBar"));
    centralLayout->addWidget(twMain);
    // The parent given to all nine main pages when they are created. addTab() still has to be
    // called to make a page a tab.
    QWidget *const mainPages = tabPageParent(twMain);

    // 0: Status
    tabStatus = namedWidget(mainPages, "tabStatus");
    // The pattern for a page that scrolls as a whole: scrollPage() gives the tab its scroll area,
    // the content is created on the viewport, and setPageContent() hands it over once it is
    // filled. Devices, Channels, Users, IButtons and the debug tools are built the same way.
    QScrollArea *statusScroll = scrollPage(tabStatus, "statusScroll");
    QWidget *statusContent = namedWidget(statusScroll->viewport(), "statusContent");
    auto *statusGrid = new QGridLayout(statusContent);
    statusGrid->setSpacing(6);
    // A margin of -1 leaves the left and right sides to the style's default; only the top and
    // bottom are fixed, at 2 pixels.
    statusGrid->setContentsMargins(-1, 2, -1, 2);
    partitionStatusWidget = named(new PartitionsStatusWidget(statusContent), "partitionStatusWidget");
    // Column 0, spanning rows 0 to 5. The GSM box in row 1 and the power box in row 3 therefore
    // stand beside it in columns 1 and 2, and do not push it down.
    statusGrid->addWidget(partitionStatusWidget, 0, 0, 6, 1);
    // As large as its boxes need: the page scrolls, the boxes are never cut.
    gsmStatusWidget = named(new GSMStatusWidget(statusContent), "gsmStatusWidget");
    statusGrid->addWidget(gsmStatusWidget, 1, 1, 1, 2);
    // Three alternative power views share one place in the grid, with one shown at a time. They
    // are added in the order isp2, isp0, isp1, so a page's index does not match the digit in its
    // name: page_isp0 has index 1. Choose a page by its pointer, as the end of this function does.
    stWPowerStatus = named(new QStackedWidget(statusContent), "stWPowerStatus");
    page_isp2 = namedWidget(stWPowerStatus, "page_isp2");
    powerStatusWidgetIsp2 = named(new PowerStatusWidgetIsp2(page_isp2), "powerStatusWidgetIsp2");
    stWPowerStatus->addWidget(pageWith(page_isp2, powerStatusWidgetIsp2));
    page_isp0 = namedWidget(stWPowerStatus, "page_isp0");
    powerStatusWidgetIsp0 = named(new PowerStatusWidgetIsp0(page_isp0), "powerStatusWidgetIsp0");
    stWPowerStatus->addWidget(pageWith(page_isp0, powerStatusWidgetIsp0));
    page_isp1 = namedWidget(stWPowerStatus, "page_isp1");
    powerStatusWidgetIsp1 = named(new PowerStatusWidgetIsp1(page_isp1), "powerStatusWidgetIsp1");
    stWPowerStatus->addWidget(pageWith(page_isp1, powerStatusWidgetIsp1));
    statusGrid->addWidget(stWPowerStatus, 3, 1, 1, 2);
    // An expanding item in row 4 takes up spare height, so that the boxes above it are not pulled
    // apart when the page is taller than its content.
    statusGrid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 2);
    setPageContent(statusScroll, statusContent);
    // The title stays empty until retranslateUi() sets it. The order of the addTab() calls alone
    // decides the tab indexes, so a page put in between shifts the ones after it.
    twMain->addTab(tabStatus, QString());

    // 1: Journal
    tabJournal = namedWidget(mainPages, "tabJournal");
    journalWidget = named(new JournalWidget(tabJournal), "journalWidget");
    // Journal and Update fill their tabs directly through pageWith(), without the scroll area that
    // the other pages get here.
    twMain->addTab(pageWith(tabJournal, journalWidget), QString());

    // 2: Devices
    tabPartitions = namedWidget(mainPages, "tabPartitions");
    QScrollArea *partitionsScroll = scrollPage(tabPartitions, "partitionsScroll");
    splitter = named(new QSplitter(Qt::Horizontal, partitionsScroll->viewport()), "splitter");
    // Otherwise dragging the handle far enough would collapse a side to zero width in spite of its
    // minimum size.
    splitter->setChildrenCollapsible(false);
    frmPartitionButtons = named(new QFrame(splitter), "frmPartitionButtons");
    // The handle can move the button column only between 300 and 430 pixels.
    frmPartitionButtons->setMinimumWidth(300);
    frmPartitionButtons->setMaximumWidth(430);
    auto *buttonsLayout = new QVBoxLayout(frmPartitionButtons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    lwPartitions = named(new QListWidget(frmPartitionButtons), "lwPartitions");
    buttonsLayout->addWidget(lwPartitions);
    frmPartitionWidgets = named(new QFrame(splitter), "frmPartitionWidgets");
    partitionWidgetsLayout = new QVBoxLayout(frmPartitionWidgets);
    partitionWidgetsLayout->setContentsMargins(0, 0, 0, 0);
    // Partition pages go in before this last item.
    partitionWidgetsLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    // This order fixes the splitter indexes: the buttons are 0 and the pages are 1, the index that
    // the stretch factor below refers to.
    splitter->addWidget(frmPartitionButtons);
    splitter->addWidget(frmPartitionWidgets);
    // The list keeps its narrowest width; the page takes the rest.
    splitter->setStretchFactor(1, 1);
    setPageContent(partitionsScroll, splitter);
    twMain->addTab(tabPartitions, QString());

    // 3 to 5: Channels, Users, IButtons
    tabChannels = namedWidget(mainPages, "tabChannels");
    QScrollArea *channelsScroll = scrollPage(tabChannels, "channelsScroll");
    directionsWidget = named(new DirectionsWidget(channelsScroll->viewport()), "directionsWidget");
    setPageContent(channelsScroll, directionsWidget);
    twMain->addTab(tabChannels, QString());
    tabUsers = namedWidget(mainPages, "tabUsers");
    QScrollArea *usersScroll = scrollPage(tabUsers, "usersScroll");
    usersWidget = named(new UsersWidget(usersScroll->viewport()), "usersWidget");
    setPageContent(usersScroll, usersWidget);
    twMain->addTab(tabUsers, QString());
    tabIButtons = namedWidget(mainPages, "tabIButtons");
    QScrollArea *ibuttonsScroll = scrollPage(tabIButtons, "ibuttonsScroll");
    ibuttonsWidget = named(new IButtonsWidget(ibuttonsScroll->viewport()), "ibuttonsWidget");
    setPageContent(ibuttonsScroll, ibuttonsWidget);
    twMain->addTab(tabIButtons, QString());

    // 6: Settings
    tabSettings = namedWidget(mainPages, "tabSettings");
    // Left to right: the list, a vertical line, then a column with the scrolling page, the status
    // text, a horizontal line and the hint. Only part of this tab scrolls, so it has its own
    // layout and puts a scroll area inside it.
    auto *settingsLayout = new QHBoxLayout(tabSettings);
    settingsList = named(new QListWidget(tabSettings), "settingsList");
    // A fixed width, so that resizing the window changes only the settings page beside the list.
    settingsList->setFixedWidth(364);
    settingsList->setFrameShape(QFrame::NoFrame);
    settingsList->setIconSize(QSize(32, 64));
    // Clicking an entry still selects it, but the list does not take the keyboard focus.
    settingsList->setFocusPolicy(Qt::NoFocus);
    settingsLayout->addWidget(settingsList);
    line_2 = line(tabSettings, "line_2", QFrame::VLine);
    settingsLayout->addWidget(line_2);
    // Created without a parent; it gets its owner when it is added to settingsLayout below.
    auto *settingsColumn = new QVBoxLayout();
    // The settings page shown scrolls as a whole in the space beside the
    // list and above the hint.
    QScrollArea *settingsScroll = pageScrollArea(tabSettings, "settingsScroll");
    swSettings = named(new PageStack(settingsScroll->viewport()), "swSettings");
    objectSettingsWidget = named(new ObjectSettingsWidget(swSettings), "objectSettingsWidget");
    dateTimeSettingsWidget = named(new DateTimeSettingsWidget(swSettings), "dateTimeSettingsWidget");
    deviceSettingsWidget = named(new DeviceSettingsWidget(swSettings), "deviceSettingsWidget");
    ledsSettingsWidget = named(new LedsSettingsWidget(swSettings), "ledsSettingsWidget");
    beeperSettingsWidget = named(new BeeperSettingsWidget(swSettings), "beeperSettingsWidget");
    ethernetSettingsWidget = named(new EthernetSettingsWidget(swSettings), "ethernetSettingsWidget");
    wirelessSettingsWidget = named(new WirelessSettingsWidget(swSettings), "wirelessSettingsWidget");
    ibuttonConfigWidget = named(new IButtonConfigWidget(swSettings), "ibuttonConfigWidget");
    gsmSettingsWidget = named(new GSMSettingsWidget(swSettings), "gsmSettingsWidget");
    debugSettingsWidget = named(new DebugSettingsWidget(swSettings), "debugSettingsWidget");
    outputGroupsWidget = named(new OutputGroupsSettingsWidget(swSettings), "outputGroupsWidget");
    // The casts give all the elements one type, which a braced list in a range-based for needs to
    // deduce its element type. A new settings page must be created above and also listed here,
    // because having swSettings as its parent is not the same as being added as a page. The pages
    // go in in the order listed.
    for (QWidget *page : {static_cast<QWidget *>(objectSettingsWidget),
                          static_cast<QWidget *>(dateTimeSettingsWidget),
                          static_cast<QWidget *>(deviceSettingsWidget),
                          static_cast<QWidget *>(ledsSettingsWidget),
                          static_cast<QWidget *>(beeperSettingsWidget),
                          static_cast<QWidget *>(ethernetSettingsWidget),
                          static_cast<QWidget *>(wirelessSettingsWidget),
                          static_cast<QWidget *>(ibuttonConfigWidget),
                          static_cast<QWidget *>(gsmSettingsWidget),
                          static_cast<QWidget *>(debugSettingsWidget),
                          static_cast<QWidget *>(outputGroupsWidget)})
        swSettings->addWidget(page);
    setPageContent(settingsScroll, swSettings);
    // Stretch 1 gives the scroll area the spare height, while the labels and the line below keep
    // to what they need.
    settingsColumn->addWidget(settingsScroll, 1);
    lblSettingsStatus = named(new QLabel(tabSettings), "lblSettingsStatus");
    // Shows the text literally, so that characters such as < in a status message are not taken for
    // markup.
    lblSettingsStatus->setTextFormat(Qt::PlainText);
    settingsColumn->addWidget(lblSettingsStatus);
    line_3 = line(tabSettings, "line_3", QFrame::HLine);
    settingsColumn->addWidget(line_3);
    lblSettingsHint = named(new QLabel(tabSettings), "lblSettingsHint");
    // Room for the hint is kept even while it is empty or short, so the page above does not jump
    // as short hints change. A longer text wraps and starts at the top left.
    lblSettingsHint->setMinimumHeight(80);
    lblSettingsHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSettingsHint->setWordWrap(true);
    settingsColumn->addWidget(lblSettingsHint);
    // Stretch 1 lets this column take the width left over by the list and the line.
    settingsLayout->addLayout(settingsColumn, 1);
    twMain->addTab(tabSettings, QString());

    // 7: Update
    tabUpdate = namedWidget(mainPages, "tabUpdate");
    onlineUpdateWidget = named(new OnlineUpdateWidget(tabUpdate), "onlineUpdateWidget");
    twMain->addTab(pageWith(tabUpdate, onlineUpdateWidget), QString());

    // 8: Debug tools
    tabDebug = namedWidget(mainPages, "tabDebug");
    QScrollArea *debugScroll = scrollPage(tabDebug, "debugScroll");
    tabWidget = named(new QTabWidget(debugScroll->viewport()), "tabWidget");
    // The inner tab widget is built like the outer one: its own page parent, empty titles, and
    // indexes 0 to 3 in the order of the addTab() calls.
    QWidget *const debugPages = tabPageParent(tabWidget);
    tab = namedWidget(debugPages, "tab");
    assertLogView = named(new AssertLogView(tab), "assertLogView");
    tabWidget->addTab(pageWith(tab, assertLogView), QString());
    tab_2 = namedWidget(debugPages, "tab_2");
    RealTime22bViewForm1 = named(new RealTime22bViewForm(tab_2), "RealTime22bViewForm1");
    tabWidget->addTab(pageWith(tab_2, RealTime22bViewForm1), QString());

    // The console: a read-only output pane above an editable command box.
    tab_3 = namedWidget(debugPages, "tab_3");
    auto *shellLayout = new QVBoxLayout(tab_3);
    ptShell = named(new QPlainTextEdit(tab_3), "ptShell");
    ptShell->setReadOnly(true);
    shellLayout->addWidget(ptShell);
    cbCommand = named(new QComboBox(tab_3), "cbCommand");
    cbCommand->setEditable(true);
    // Pressing Enter does not add the typed text to the box's list; entries get there only when
    // code adds them.
    cbCommand->setInsertPolicy(QComboBox::NoInsert);
    shellLayout->addWidget(cbCommand);
    tabWidget->addTab(tab_3, QString());

    tab_4 = namedWidget(debugPages, "tab_4");
    // Row 0 holds the controls in columns 0 to 5, and row 1 holds the log across all six.
    auto *logGrid = new QGridLayout(tab_4);
    lblLogLevel = named(new QLabel(tab_4), "lblLogLevel");
    logGrid->addWidget(lblLogLevel, 0, 0);
    cbLogLevel = named(new ComboBox(tab_4), "cbLogLevel");
    cbLogLevel->setMinimumWidth(140);
    // Five empty entries are made here because retranslateUi() uses setItemText(), which changes
    // existing items and does not add new ones. The count must match the loop and the levels array
    // there.
    for (int level = 0; level < 5; ++level)
        cbLogLevel->addItem(QString());
    logGrid->addWidget(cbLogLevel, 0, 1);
    label_2 = named(new QLabel(tab_4), "label_2");
    logGrid->addWidget(label_2, 0, 2);
    cbLoggerModules = named(new ComboBox(tab_4), "cbLoggerModules");
    cbLoggerModules->setMinimumWidth(200);
    cbLoggerModules->setMaxVisibleItems(50);
    logGrid->addWidget(cbLoggerModules, 0, 3);
    // Takes the spare width in column 4, which keeps the filters to the left and the Clear button
    // at the right edge.
    logGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    pbClear = named(new QPushButton(tab_4), "pbClear");
    pbClear->setMinimumWidth(140);
    logGrid->addWidget(pbClear, 0, 5);
    ptLog = named(new QPlainTextEdit(tab_4), "ptLog");
    ptLog->setReadOnly(true);
    // The font is changed on a copy and set back, which keeps the family and the other attributes
    // and replaces only the size.
    QFont logFont = ptLog->font();
    logFont.setPointSize(10);
    ptLog->setFont(logFont);
    logGrid->addWidget(ptLog, 1, 0, 1, 6);
    tabWidget->addTab(tab_4, QString());
    setPageContent(debugScroll, tabWidget);
    twMain->addTab(tabDebug, QString());

    // The window takes ownership of the whole page tree and lays it out between the menu bar and
    // the status bar.
    window->setCentralWidget(centralwidget);

    // Actions and menus.
    actionLoadSettings = action(window, "actionLoadSettings", ":/images/load_config.svg");
    actionSaveSettings = action(window, "actionSaveSettings", ":/images/save2D.svg", "document-save");
    actionReadDebugLog = action(window, "actionReadDebugLog", ":/images/debug.svg");
    actionViewconfig = action(window, "actionViewconfig", ":/images/open_configuration.svg", "document-open");
    actionexit = action(window, "actionexit", ":/images/exit.svg", "application-exit");
    actionConnect = action(window, "actionConnect", ":/images/connect.svg");
    actionDisconnect = action(window, "actionDisconnect", ":/images/disconnect.svg");
    actionRestart = action(window, "actionRestart", ":/images/reload.svg", "view-refresh");
    actionResetToDefault = action(window, "actionResetToDefault", ":/images/reset.svg");
    actionabout = action(window, "actionabout", ":/images/help.svg");
    acToggleConfig = action(window, "acToggleConfig", nullptr);
    // Each trigger flips the checked state, so the action carries an on or off value as well as
    // signalling a click.
    acToggleConfig->setCheckable(true);

    menubar = named(new QMenuBar(window), "menubar");
    menufile = named(new QMenu(menubar), "menufile");
    menuDevice = named(new QMenu(menubar), "menuDevice");
    menuabout = named(new QMenu(menubar), "menuabout");
    window->setMenuBar(menubar);
    // A menu appears in the bar only through its menuAction(); having the menu bar as its parent
    // settles ownership alone. The order of these calls is the order on screen.
    menubar->addAction(menufile->menuAction());
    menubar->addAction(menuDevice->menuAction());
    menubar->addAction(menuabout->menuAction());
    menufile->addAction(actionLoadSettings);
    menufile->addAction(actionSaveSettings);
    menufile->addAction(actionReadDebugLog);
    menufile->addSeparator();
    menufile->addAction(actionViewconfig);
    menufile->addSeparator();
    menufile->addAction(actionexit);
    menuDevice->addAction(actionConnect);
    menuDevice->addAction(actionDisconnect);
    menuDevice->addAction(actionRestart);
    menuDevice->addSeparator();
    menuDevice->addAction(actionResetToDefault);
    menuabout->addAction(actionabout);

    statusBar = named(new QStatusBar(window), "statusBar");
    window->setStatusBar(statusBar);

    // Has to follow the creation of all the widgets, tabs, combo box entries, menus and actions,
    // since it uses their pointers without checking them.
    retranslateUi(window);

    // The state at start: the Status tab, the isp0 power view, no settings entry selected, the
    // output groups page, and index 3 of the debug tabs, which is Logs. The settings list and the
    // settings stack are set separately here, as nothing in this function links them.
    twMain->setCurrentIndex(0);
    stWPowerStatus->setCurrentWidget(page_isp0);
    settingsList->setCurrentRow(-1);
    swSettings->setCurrentWidget(outputGroupsWidget);
    tabWidget->setCurrentIndex(3);

    // Both widgets of a call must be in the same window, so this comes after everything has its
    // place in the tree. The calls run from front to back, each one starting from the widget that
    // the call before it placed.
    QWidget::setTabOrder(twMain, lwPartitions);
    QWidget::setTabOrder(lwPartitions, settingsList);
    QWidget::setTabOrder(settingsList, tabWidget);
    QWidget::setTabOrder(tabWidget, cbLogLevel);
    QWidget::setTabOrder(cbLogLevel, cbLoggerModules);
    QWidget::setTabOrder(cbLoggerModules, pbClear);
    QWidget::setTabOrder(pbClear, ptLog);
    QWidget::setTabOrder(ptLog, ptShell);
    QWidget::setTabOrder(ptShell, cbCommand);
}

// Sets texts only and creates nothing, so it can be called again after a change of language
// without disturbing tabs or selections. All lookups use the context "MainWindow"; a string under
// another context would not find its entry in the same translation group. When no translation is
// found, translate() returns the English source text.
void Ui_MainWindow::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(QCoreApplication::translate("MainWindow", "MainWindow"));
    // Tabs are found by page pointer and not by a fixed number, so changing the order of the tabs
    // in setupUi cannot put a title on the wrong page.
    twMain->setTabText(twMain->indexOf(tabStatus), QCoreApplication::translate("MainWindow", "Status"));
    twMain->setTabText(twMain->indexOf(tabJournal), QCoreApplication::translate("MainWindow", "Journal"));
    twMain->setTabText(twMain->indexOf(tabPartitions), QCoreApplication::translate("MainWindow", "Devices"));
    twMain->setTabText(twMain->indexOf(tabChannels), QCoreApplication::translate("MainWindow", "Channels"));
    twMain->setTabText(twMain->indexOf(tabUsers), QCoreApplication::translate("MainWindow", "Users"));
    twMain->setTabText(twMain->indexOf(tabIButtons), QCoreApplication::translate("MainWindow", "IButtons"));
    twMain->setTabText(twMain->indexOf(tabSettings), QCoreApplication::translate("MainWindow", "Settings"));
    // An accessible name is what assistive tools read; it is kept apart from the visible tab title
    // and has to be set separately.
    tabSettings->setAccessibleName(QCoreApplication::translate("MainWindow", "Settings"));
    twMain->setTabText(twMain->indexOf(tabUpdate), QCoreApplication::translate("MainWindow", "Update"));
    twMain->setTabText(twMain->indexOf(tabDebug), QCoreApplication::translate("MainWindow", "Debug tools"));

    tabWidget->setTabText(tabWidget->indexOf(tab), QCoreApplication::translate("MainWindow", "Debug journal"));
    tabWidget->setTabText(tabWidget->indexOf(tab_2), QCoreApplication::translate("MainWindow", "Realtime view"));
    tabWidget->setTabText(tabWidget->indexOf(tab_3), QCoreApplication::translate("MainWindow", "Console"));
    tabWidget->setTabText(tabWidget->indexOf(tab_4), QCoreApplication::translate("MainWindow", "Logs"));

    lblLogLevel->setText(QCoreApplication::translate("MainWindow", "Log level"));
    // Marked, so that the translation tools see them.
    const char *const levels[] = {QT_TRANSLATE_NOOP("MainWindow", "Error"), QT_TRANSLATE_NOOP("MainWindow", "Warning"),
                                  QT_TRANSLATE_NOOP("MainWindow", "Debug"), QT_TRANSLATE_NOOP("MainWindow", "Trace"),
                                  QT_TRANSLATE_NOOP("MainWindow", "Message")};
    // The position in the array is the index in the combo box: index 0 becomes "Error" and index 2
    // becomes "Debug". The entries are renamed in place, so the selected level survives a change
    // of language. Adding a level means extending the array, this loop and the one in setupUi
    // together.
    for (int level = 0; level < 5; ++level)
        cbLogLevel->setItemText(level, QCoreApplication::translate("MainWindow", levels[level]));
    label_2->setText(QCoreApplication::translate("MainWindow", "Modules:"));
    pbClear->setText(QCoreApplication::translate("MainWindow", "Clear"));

    menufile->setTitle(QCoreApplication::translate("MainWindow", "File"));
    // The accessible names of the menus differ from their titles and also pass through
    // translate(), so a translation file can change them too.
    menufile->setAccessibleName(QCoreApplication::translate("MainWindow", "menuFile"));
    menuDevice->setTitle(QCoreApplication::translate("MainWindow", "Device"));
    menuDevice->setAccessibleName(QCoreApplication::translate("MainWindow", "menuDevice"));
    menuabout->setTitle(QCoreApplication::translate("MainWindow", "Help"));
    menuabout->setAccessibleName(QCoreApplication::translate("MainWindow", "menuAbout"));

    actionLoadSettings->setText(QCoreApplication::translate("MainWindow", "Load settings"));
    actionSaveSettings->setText(QCoreApplication::translate("MainWindow", "Save settings"));
    actionReadDebugLog->setText(QCoreApplication::translate("MainWindow", "Read debug log"));
    actionViewconfig->setText(QCoreApplication::translate("MainWindow", "Viewing configuration from a file"));
    actionexit->setText(QCoreApplication::translate("MainWindow", "Exit"));
    actionConnect->setText(QCoreApplication::translate("MainWindow", "Authorize"));
    actionDisconnect->setText(QCoreApplication::translate("MainWindow", "Disconnect"));
    actionRestart->setText(QCoreApplication::translate("MainWindow", "Restart"));
    actionResetToDefault->setText(QCoreApplication::translate("MainWindow", "Reset to default"));
    // Without a tooltip of its own, an action uses its text as the tooltip; this one gives a
    // fuller wording.
    actionResetToDefault->setToolTip(QCoreApplication::translate("MainWindow", "Reset to factory settings"));
    actionabout->setText(QCoreApplication::translate("MainWindow", "About"));
    acToggleConfig->setText(QCoreApplication::translate("MainWindow", "Toggle config"));
}
