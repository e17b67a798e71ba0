#pragma once

#include <QWidget>

class QProgressBar;

namespace ordalis {

// The Configuration Conversion page. (Its controls come with the page itself;
// until then it holds only the progress bar the main window drives.)
class CCfgConVersionDlg final : public QWidget {
    Q_OBJECT

public:
    explicit CCfgConVersionDlg(QWidget* parent = nullptr);

    void setProgress(int percent);
    void showProgress(bool show);

private:
    QProgressBar* progress_ = nullptr;
};

}    // namespace ordalis
