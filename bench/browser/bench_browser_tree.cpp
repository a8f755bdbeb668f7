// The navigation tree of the started program over 100,000 offers (the offers root open), against a bare
// tree widget of the same nodes with uniform row heights, in the same run: the End key, which chooses the
// last offer and shows its chimneys, and a jump to the last offer (the scroll bar dragged to its end and a
// click on the offer). Each step includes the repaints that follow it. Goal: ours within 50 ms of the
// bare tree (compare the medians of the repetitions).
#include "app/AppContext.h"
#include "app/MainWindow.h"
#include "browser/Browser.h"
#include "common/qt/FakeUiServices.h"

#include "bench/support/LargeOfferFolder.h"
#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTest>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace fluvora {
namespace {

constexpr int kOffers = 100000;
constexpr int kRepetitions = 7;
constexpr int kIterations = 5;

// The large program folder, made when a benchmark of the program first needs it (it goes with the run's
// folder).
const fs::path& Folder() {
    static const fs::path dir =
        bench::LargeOfferFolder("tree", fs::path(FLUVORA_BINARY_DIR) / "dravolit.sdb", kOffers);
    return dir;
}

// One measured step on a shown tree whose offers root is open, followed by the repaint. Before each, with
// the clock stopped, the tree goes back to its first offer and its top, quietly (no grid is loaded).
using Step = std::function<void(QTreeWidget&, QTreeWidgetItem& offers)>;

void Measure(benchmark::State& state, QTreeWidget& tree, QTreeWidgetItem& offers, const Step& step) {
    auto reset = [&] {
        const QSignalBlocker quiet(&tree);
        tree.setCurrentItem(offers.child(0));
        tree.scrollToTop();
        QApplication::processEvents();
    };
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        step(tree, offers);
        QApplication::processEvents();
    }
    const QTreeWidgetItem* last = offers.child(offers.childCount() - 1);
    if (!tree.isVisible() || tree.currentItem() != last)
        state.SkipWithError("the step did not choose the last offer on a shown tree");
    if (offers.childCount() != kOffers || last == nullptr || last->text(0) != "Offer 1")
        state.SkipWithError("the offers root does not hold the offers");
    state.counters["offer_nodes"] = offers.childCount();
}

void PressEnd(QTreeWidget& tree, QTreeWidgetItem&) {
    QTest::keyClick(&tree, Qt::Key_End);
}

// The scroll bar dragged to its end, then a click on the last offer.
void ScrollAndClickLastOffer(QTreeWidget& tree, QTreeWidgetItem& offers) {
    QScrollBar* bar = tree.verticalScrollBar();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    const QRect last = tree.visualItemRect(offers.child(offers.childCount() - 1)); // from the caption's left
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(last.left() + 4, last.center().y()));
}

// The program started on the large folder, the offers root opened as the user opens it.
void OnProgramTree(benchmark::State& state, const Step& step) {
    fs::current_path(Folder());
    FakeUiServices ui;
    AppContext context(ui);
    const int status = context.Run({}, [&] {
        TfMain& window = *context.MainWindow();
        window.resize(1024, 768);
        window.Browser().miOpenTreeClick(); // back from the chooser page to the tree
        QTreeWidget& tree = *window.tvNav;
        QTreeWidgetItem& offers = *window.Browser().tnOffers;
        tree.expandItem(&offers);
        QApplication::processEvents();
        Measure(state, tree, offers, step);
        return 0;
    });
    if (status != 0 || !ui.messages.empty())
        state.SkipWithError("start failed");
}

// The same roots and offer captions in a bare tree widget with uniform row heights, as high as the
// program's tree in a 1024x768 window.
void OnBareTree(benchmark::State& state, const Step& step) {
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    tree.setUniformRowHeights(true);
    tree.resize(200, 700);
    auto* quick = new QTreeWidgetItem(QStringList{"Gyors ajánlat"});
    auto* masters = new QTreeWidgetItem(QStringList{"Törzsadatok"});
    for (const char* name : {"Eladók", "Vevők", "Raklapok", "Kedvezmények"})
        masters->addChild(new QTreeWidgetItem(QStringList{name}));
    auto* offers = new QTreeWidgetItem(QStringList{"Ajánlatok"});
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(kOffers);
    for (int id = kOffers; id >= 1; --id) {
        auto* node = new QTreeWidgetItem(QStringList{QString("Offer %1").arg(id)});
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        nodes.append(node);
    }
    offers->addChildren(nodes);
    tree.addTopLevelItems({quick, masters, offers});
    tree.show();
    tree.expandItem(offers);
    QApplication::processEvents();
    Measure(state, tree, *offers, step);
}

void BM_EndKeyBareTree(benchmark::State& s) {
    OnBareTree(s, PressEnd);
}
void BM_EndKeyProgramTree(benchmark::State& s) {
    OnProgramTree(s, PressEnd);
}
void BM_ScrollAndClickLastOfferBareTree(benchmark::State& s) {
    OnBareTree(s, ScrollAndClickLastOffer);
}
void BM_ScrollAndClickLastOfferProgramTree(benchmark::State& s) {
    OnProgramTree(s, ScrollAndClickLastOffer);
}

#define FLUVORA_TREE_BENCHMARK(name)                                                                         \
    BENCHMARK(name)                                                                                          \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(kIterations)                                                                            \
        ->Repetitions(kRepetitions)                                                                          \
        ->DisplayAggregatesOnly(true)

FLUVORA_TREE_BENCHMARK(BM_EndKeyBareTree);
FLUVORA_TREE_BENCHMARK(BM_EndKeyProgramTree);
FLUVORA_TREE_BENCHMARK(BM_ScrollAndClickLastOfferBareTree);
FLUVORA_TREE_BENCHMARK(BM_ScrollAndClickLastOfferProgramTree);

} // namespace
} // namespace fluvora
