/*
 * Builds a non-modal report of a generation run: a heading, a list of lines and one Ok button.
 * showSummary refills the list from a summary and shows the dialog again. Each row-failure line
 * carries its grid row as user data, which the itemActivated handler turns into rowActivated.
 * Unknown-column lines carry no data and are ignored there.
 */
#include "gui/rowreportdlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/language.h"

namespace ordalis {

CRowReportDlg::CRowReportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("rowReportDialog"));
    setModal(false);
    setWindowTitle(QString::fromStdString(translate("Rows without a file")));
    heading_ = new QLabel;
    heading_->setObjectName(QStringLiteral("rowReportLabel"));
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("rowReportListWidget"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* buttons = new QDialogButtonBox;
    QPushButton* close = buttons->addButton(QString::fromStdString(translate("Ok")), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("okButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    // Stretch factor 1 gives the list all the spare height, so the heading and buttons keep their
    // natural size.
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    resize(560, 320);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // A column line names no row.
        if (const QVariant row = item->data(Qt::UserRole); row.isValid()) emit rowActivated(row.toInt());
    });
}

void CRowReportDlg::showSummary(const CsvGenerationSummary& summary) {
    heading_->setText(QString::fromStdString(rowsWithoutFileHeading(summary)));
    // Clearing first makes a later summary replace the earlier report instead of adding to it.
    list_->clear();
    // Columns first: they concern every row.
    for (const std::string& column : summary.unknownColumns) {
        new QListWidgetItem(QString::fromStdString(describeUnknownColumn(column)), list_);
    }
    for (const CsvRowFailure& failure : summary.failures) {
        auto* item = new QListWidgetItem(QString::fromStdString(describeRowFailure(failure)), list_);
        item->setData(Qt::UserRole, static_cast<int>(failure.row));
    }
    // The dialog may already be open from an earlier run; raise brings it to the top of the window
    // stack as well.
    show();
    raise();
}

}    // namespace ordalis
