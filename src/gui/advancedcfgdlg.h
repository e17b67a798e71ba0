#pragma once

#include <QWidget>
#include <string>

namespace ordalis {

// The Advanced Configuration page: the rows of the object chosen in the main
// window's object list. (The rows come with the page itself; until then it
// is empty and the main window's own controls work without it.)
class CAdvancedCfgDlg final : public QWidget {
    Q_OBJECT

public:
    explicit CAdvancedCfgDlg(QWidget* parent = nullptr);

    void ShowObject() {}
    void OnIndexChanged() {}
    void AddModifyAll() {}
    void ResetRowsForPrefix(const std::string& prefix) { (void)prefix; }
    void ClearRows() {}
};

}    // namespace ordalis
