// Opening the largest object of the delivered data set on the Advanced
// Configuration page (Qt offscreen): choosing it in the object list until the
// page is laid out and painted, and scrolling it from top to bottom. The
// baseline builds, lays out and paints as many plain QLabels as the page has
// widgets; the counter "vs_labels" is the page's time over the baseline's,
// both measured in this run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>

#include "core/base/programpaths.h"
#include "core/catalogue/parameterpage.h"
#include "core/catalogue/translatorconfig.h"
#include "core/shell/resourceset.h"
#include "gui/advancedcfgdlg.h"
#include "gui/ordalisdlg.h"

namespace {

using namespace ordalis;

// The started main window on the built data set, showing the device and
// object with the most rows on its Advanced tab.
struct Fixture {
    Fixture() {
        setProgramFolder(ORDALIS_DATA_DIR);
        window = std::make_unique<COrdalisDlg>(Language::English);
        window->messageBoxService().setTestMode(true);
        StartupOptions options;
        options.refreshResources = {};
        window->initialise(options);
        window->resize(COrdalisDlg::preferredSize());
        window->show();
        window->findChild<QTabWidget*>(QStringLiteral("pageTabWidget"))->setCurrentIndex(int(Tab::Advanced));

        // The largest object of every family's catalogue, on each device.
        auto* models = window->findChild<QComboBox*>(QStringLiteral("modelComboBox"));
        int bestModel = -1;
        std::size_t bestRows = 0;
        for (int model = 0; model < models->count(); ++model) {
            choose(models, model);
            const std::string device = window->currentDevice();
            const TranslatorConfig& catalogue = *window->resourceSet().catalogues().translator;
            for (const ObjectInfo& object : catalogue.objects()) {
                const auto entries = window->resourceSet().indexComboEntries(object.name);
                const std::size_t count =
                    ParameterPage(catalogue, object, device, static_cast<long long>(entries.size())).rows().size();
                if (count > bestRows) {
                    bestRows = count;
                    bestModel = model;
                    objectName = QString::fromStdString(object.name);
                }
            }
        }
        choose(models, bestModel);
        rows = static_cast<int>(bestRows);
        area = window->findChild<QScrollArea*>(QStringLiteral("advancedScrollArea"));
        page = window->findChild<CAdvancedCfgDlg*>(QStringLiteral("advancedPage"));
    }

    static void choose(QComboBox* list, int entry) {
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    }

    // Chooses "Option", then the object: the rows go and are built again.
    void openObject() {
        QComboBox* objects = window->objectCombo();
        choose(objects, 0);
        choose(objects, objects->findText(objectName));
        QApplication::processEvents();    // the layout requests
        window->repaint();                // and the paint, at once
    }

    int widgetCount() const { return static_cast<int>(page->findChildren<QWidget*>().size()); }

    std::unique_ptr<COrdalisDlg> window;
    QScrollArea* area = nullptr;
    CAdvancedCfgDlg* page = nullptr;
    QString objectName;
    int rows = 0;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// Builds, lays out and paints `count` plain labels in a scrolled column of the same size.
void buildLabels(int count) {
    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(fixture().area->size());
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    for (int i = 0; i < count; ++i) layout->addWidget(new QLabel(QStringLiteral("account.1.parameter_%1").arg(i)));
    area.setWidget(column);
    area.show();
    QApplication::processEvents();
    area.repaint();
}

// The baseline in nanoseconds, the best of a few runs.
double baselineNanoseconds(int count) {
    qint64 best = -1;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        buildLabels(count);
        const qint64 elapsed = timer.nsecsElapsed();
        if (best < 0 || elapsed < best) best = elapsed;
    }
    return static_cast<double>(best);
}

void BM_PlainLabels(benchmark::State& state) {
    Fixture& f = fixture();
    f.openObject();
    const int count = f.widgetCount();
    for (auto _ : state) buildLabels(count);
    state.counters["widgets"] = count;
}

void BM_OpenLargestObject(benchmark::State& state) {
    Fixture& f = fixture();
    f.openObject();
    const int count = f.widgetCount();
    const double baseline = baselineNanoseconds(count);
    QElapsedTimer timer;
    qint64 total = 0;
    for (auto _ : state) {
        timer.start();
        f.openObject();
        total += timer.nsecsElapsed();
    }
    state.SetLabel(f.objectName.toStdString() + " on " + f.window->currentDevice());
    state.counters["rows"] = f.rows;
    state.counters["widgets"] = count;
    state.counters["vs_labels"] = static_cast<double>(total) / static_cast<double>(state.iterations()) / baseline;
}

void BM_ScrollLargestObject(benchmark::State& state) {
    Fixture& f = fixture();
    f.openObject();
    QScrollBar* bar = f.area->verticalScrollBar();
    int steps = 0;
    for (auto _ : state) {
        steps = 0;
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep() / 4 + 1, ++steps) {
            bar->setValue(value);
            f.area->viewport()->repaint();
        }
    }
    state.counters["steps"] = steps;    // the time is for all of them: top to bottom
}

BENCHMARK(BM_PlainLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLargestObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollLargestObject)->Unit(benchmark::kMillisecond);

}    // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
