#include "gui/cfgconversiondlg.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace ordalis {

CCfgConVersionDlg::CCfgConVersionDlg(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("conversionPage"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("conversionProgressBar"));
    progress_->setRange(0, 100);
    progress_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(progress_);
}

void CCfgConVersionDlg::setProgress(int percent) { progress_->setValue(percent); }

void CCfgConVersionDlg::showProgress(bool show) { progress_->setVisible(show); }

}    // namespace ordalis
