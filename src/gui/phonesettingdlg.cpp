/*
 * A form of six lists and an NTP field for phone-wide settings, with labels chosen in the
 * program's language once, at construction. initialise refills the lists from the phone data
 * catalogue for the current device each time the dialog opens, then selects what the document's
 * lines hold, or the defaults. Add, Modify and Delete read the widgets through collect and change
 * the document the base dialog hands out; showConfigured follows whether the settings are now in
 * it.
 */
#include "gui/phonesettingdlg.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/base/language.h"
#include "core/catalogue/phonedatacatalog.h"
#include "gui/ordalisdlg.h"

namespace ordalis {

namespace {

QString text(bool chinese, const char* english, const char* chineseText) {
    return QString::fromUtf8(chinese ? chineseText : english);
}

// Built from the view's length, so the text need not be null-terminated.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string currentDevice() {
    const COrdalisDlg* window = COrdalisDlg::instance();
    return window ? window->currentDevice() : std::string();
}

// Each item's data is its position in entries, counted from 0.
void fill(QComboBox* list, const std::vector<std::string>& entries) {
    list->clear();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) list->addItem(qt(entries[i]), i);
}

QComboBox* newList(const char* objectName) {
    auto* list = new QComboBox;
    list->setObjectName(QString::fromLatin1(objectName));
    list->setMinimumContentsLength(20);
    return list;
}

}    // namespace

CPhoneSettingDlg::CPhoneSettingDlg(QWidget* parent) : CDocumentEditDlg(parent) {
    setObjectName(QStringLiteral("phoneSettingDialog"));
    buildWidgets(currentLanguage() == Language::Chinese);
}

void CPhoneSettingDlg::buildWidgets(bool chinese) {
    setWindowTitle(text(chinese, "Phone Settings", "话机配置"));
    languageList_ = newList("languageComboBox");
    timeZoneList_ = newList("timeZoneComboBox");
    ntpServerEdit_ = new QLineEdit;
    ntpServerEdit_->setObjectName(QStringLiteral("ntpServerLineEdit"));
    summerTimeList_ = newList("summerTimeComboBox");
    timeFormatList_ = newList("timeFormatComboBox");
    dateFormatList_ = newList("dateFormatComboBox");
    toneSetList_ = newList("toneSetComboBox");

    auto* form = new QFormLayout;
    form->addRow(text(chinese, "Language", "语言"), languageList_);
    form->addRow(text(chinese, "Time Zone", "时区"), timeZoneList_);
    form->addRow(text(chinese, "Primary NTP Server", "优先NTP服务器"), ntpServerEdit_);
    form->addRow(text(chinese, "Daylight Saving Time", "夏令时"), summerTimeList_);
    form->addRow(text(chinese, "Time Format", "时间格式"), timeFormatList_);
    form->addRow(text(chinese, "Date Format", "日期格式"), dateFormatList_);
    form->addRow(text(chinese, "Tone set", "信号音设置"), toneSetList_);

    placeUnderFields(form, chinese);
}

void CPhoneSettingDlg::initialise() {
    const std::string device = currentDevice();
    const PhoneDataCatalog& catalogue = PhoneDataCatalog::Instance();
    const PhoneSettingChoices choices = phoneSettingChoices(catalogue, device);

    fill(languageList_, choices.languages);
    fill(timeZoneList_, choices.timeZones);
    // The zone names are long: the drop-down is wider than the list.
    timeZoneList_->view()->setMinimumWidth(timeZoneList_->sizeHint().width() + 80);
    summerTimeList_->clear();
    // Items carry their index as data and collect reads it back, so the value written is the
    // position in kSummerTimeChoices; the time formats below work the same way.
    for (int i = 0; i < static_cast<int>(kSummerTimeChoices.size()); ++i) {
        summerTimeList_->addItem(qt(kSummerTimeChoices[i]), i);
    }
    timeFormatList_->clear();
    for (int i = 0; i < static_cast<int>(kTimeFormatChoices.size()); ++i) {
        timeFormatList_->addItem(qt(kTimeFormatChoices[i]), i);
    }
    dateFormatList_->clear();
    // Date formats carry the catalogue's value rather than their position, and that value is what
    // collect writes.
    for (const DateFormatChoice& format : choices.dateFormats) dateFormatList_->addItem(qt(format.text), format.value);
    fill(toneSetList_, choices.toneSets);

    // Shown as not configured first; only a selection that found the settings in the document
    // turns it back on.
    showConfigured(false);
    const ConfigDocument* doc = document();
    const PhoneSettingSelection selection =
        selectPhoneSettings(doc ? doc->cfgLines() : LineList(), catalogue, choices, device);
    languageList_->setCurrentIndex(selection.language);
    timeZoneList_->setCurrentIndex(selection.timeZone);
    ntpServerEdit_->setText(qt(selection.ntpServer));
    summerTimeList_->setCurrentIndex(selection.summerTime);
    timeFormatList_->setCurrentIndex(selection.timeFormat);
    dateFormatList_->setCurrentIndex(selection.dateFormat);
    toneSetList_->setCurrentIndex(selection.toneSet);
    if (selection.configured) showConfigured(true);
}

// Language and tone set are written as their shown text, the three numeric choices as item data,
// and the time zone through setTimeZone from its shown text.
PhoneSettingValues CPhoneSettingDlg::collect() const {
    PhoneSettingValues values;
    values.language = languageList_->currentText().toStdString();
    setTimeZone(values, timeZoneList_->currentText().toStdString());
    values.ntpServer = ntpServerEdit_->text().toStdString();
    values.summerTime = summerTimeList_->currentData().toInt();
    values.timeFormat = timeFormatList_->currentData().toInt();
    values.dateFormat = dateFormatList_->currentData().toInt();
    values.toneSet = toneSetList_->currentText().toStdString();
    return values;
}

void CPhoneSettingDlg::onAdd() {
    ConfigDocument* doc = document();
    // Without a document nothing is added and the configured state stays as it was.
    if (!doc) return;
    addPhoneSettings(*doc, collect());
    showConfigured(true);
}

void CPhoneSettingDlg::onModify() {
    // Unlike Add and Delete, Modify leaves the configured state alone.
    if (ConfigDocument* doc = document()) modifyPhoneSettings(*doc, collect());
}

void CPhoneSettingDlg::onDelete() {
    ConfigDocument* doc = document();
    if (!doc) return;
    deletePhoneSettings(*doc);
    showConfigured(false);
}

}    // namespace ordalis
