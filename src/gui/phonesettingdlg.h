#pragma once

#include "core/document/phonesettings.h"
#include "gui/documenteditdlg.h"

class QComboBox;
class QLineEdit;

namespace ordalis {

// The Phone Settings dialog: language, time zone, NTP server, daylight
// saving, time and date format and tone set as eight lines of the
// configuration document. Its lists and defaults come from phonesetting.cfg
// and AutoDST.xml. Add, Modify and Delete change the document at once;
// Enter does nothing; Esc and the close box close it and write nothing.
class CPhoneSettingDlg final : public CDocumentEditDlg {
    Q_OBJECT

public:
    explicit CPhoneSettingDlg(QWidget* parent = nullptr);

    // Fills the lists and selects what the document (or the defaults) say;
    // runs each time the dialog opens.
    void initialise() override;

private:
    void buildWidgets(bool chinese);
    PhoneSettingValues collect() const;
    void onAdd() override;
    void onModify() override;
    void onDelete() override;

    QComboBox* languageList_ = nullptr;
    QComboBox* timeZoneList_ = nullptr;
    QLineEdit* ntpServerEdit_ = nullptr;
    QComboBox* summerTimeList_ = nullptr;
    QComboBox* timeFormatList_ = nullptr;
    QComboBox* dateFormatList_ = nullptr;
    QComboBox* toneSetList_ = nullptr;
};

}    // namespace ordalis
