#pragma once

class QHBoxLayout;
class QPushButton;

namespace ordalis {

// The Add / Modify / Delete row of the settings dialogs: right-aligned, no
// button pressed by Enter, Modify hidden until something is configured.
struct EditButtonRow {
    QPushButton* add = nullptr;
    QPushButton* modify = nullptr;
    QPushButton* remove = nullptr;
    QHBoxLayout* layout = nullptr;
};

EditButtonRow makeEditButtonRow(bool chinese);

}    // namespace ordalis
