// The Phone Configuration page: hot spots over the picture, their looks, what
// a click hands over, and the rebuilds at model switch and File > New.
#include <QComboBox>
#include <QEnterEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "core/base/programpaths.h"
#include "core/catalogue/phonedatacatalog.h"
#include "gui/hotspothandler.h"
#include "gui/mybutton.h"
#include "gui/ordalisdlg.h"
#include "gui/phonecfgdlg.h"
#include "support/guitestfolder.h"
#include "support/phonefixture.h"
#include "support/windowprobes.h"

using namespace ordalis;
using namespace ordalis::guitest;

// Registers HotSpotClick::Kind so it can be used as a data column.
Q_DECLARE_METATYPE(ordalis::HotSpotClick::Kind)

namespace {

// Handler that stores each click it is handed, in order, instead of opening a dialog.
struct RecordingHandler final : HotSpotHandler {
    void openHotSpot(const HotSpotClick& click) override { clicks.push_back(click); }
    std::vector<HotSpotClick> clicks;
};

CMyButton* hotSpot(const COrdalisDlg& window, int index) {
    // at() throws for an index past the page's hot spots; the fixture layout gives seven, indices
    // 0 to 6.
    return window.phonePage()->hotSpots().at(static_cast<std::size_t>(index)).button;
}

QColor centreColour(QWidget* widget) {
    // grab() renders the widget into a pixmap, and its centre pixel stands for the key's current
    // look.
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

void hover(QWidget* widget, bool in) {
    if (in) {
        // Enter and Leave are sent straight to the widget, so hovering does not depend on where
        // the real cursor is.
        const QPointF centre = widget->rect().center();
        QEnterEvent enter(centre, centre, centre);
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

}    // namespace

class PhoneCfgDlgTest : public QObject {
    Q_OBJECT

private slots:
    void hotSpotGeometry_data();
    void hotSpotGeometry();
    void hotSpotsStayOnThePictureWhenTheWindowGrows();
    void groupsNumberingAndTooltips();
    void chineseTooltips();
    void clickHandsOverTheKey_data();
    void clickHandsOverTheKey();
    void otherKindsAndNoHandlerOpenNothing();
    void keyboardOpensKeysInLayoutOrder();
    void normalAndHoverLooks();
    void rebuiltOnModelSwitch();
    void rebuiltOnFileNew();
    void pictureThatIsNoBitmap();
    void escapeOnThePageDoesNothing();
    void everyDeliveredKeyOpensItsDialog();
    void clickOpensTheKeyDialog();
};

void PhoneCfgDlgTest::hotSpotGeometry_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("place");
    // Layout coordinates are relative to the picture's top-left corner.
    QTest::newRow("line key 1 (left 100, top 40, 30 x 12)") << 0 << QRect(100, 40, 30, 12);
    // Indices follow layout order: 0 to 2 are line keys, 3 and 4 memory keys, 5 the programmable
    // key.
    QTest::newRow("line key 3") << 2 << QRect(100, 80, 30, 12);
    QTest::newRow("memory key 2") << 4 << QRect(200, 60, 30, 12);
    QTest::newRow("programmable key") << 5 << QRect(150, 150, 20, 20);
}

void PhoneCfgDlgTest::hotSpotGeometry() {
    QFETCH(int, index);
    QFETCH(QRect, place);
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    CPhoneCfgDlg* page = window->phonePage();

    // Picture and frame share one size, so frame coordinates are picture coordinates and button
    // geometry can be compared with layout rectangles directly.
    QCOMPARE(page->picture().size(), QSize(300, 200));
    QCOMPARE(page->pictureFrame()->size(), QSize(300, 200));
    CMyButton* button = hotSpot(*window, index);
    QCOMPARE(button->parentWidget(), page->pictureFrame());
    QCOMPARE(button->geometry(), place);
}

void PhoneCfgDlgTest::hotSpotsStayOnThePictureWhenTheWindowGrows() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    CPhoneCfgDlg* page = window->phonePage();
    QWidget* frame = page->pictureFrame();

    // Two window sizes; at each one the frame must keep the picture's size rather than stretch
    // with the window.
    for (const QSize size : {QSize(900, 600), QSize(1400, 1000)}) {
        window->resize(size);
        // Lets the resize and the layout pass it triggers take effect before anything is measured.
        QCoreApplication::processEvents();
        QCOMPARE(frame->size(), QSize(300, 200));
        // Both the first key and the frame are mapped into the page, so their difference is the
        // key's place on the picture, which must stay at 100, 40.
        const QPoint offset = hotSpot(*window, 0)->mapTo(page, QPoint()) - frame->mapTo(page, QPoint());
        QCOMPARE(offset, QPoint(100, 40));
        QVERIFY(frame->isVisible());
    }
}

void PhoneCfgDlgTest::groupsNumberingAndTooltips() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();

    QStringList seen;
    for (const CPhoneCfgDlg::HotSpot& spot : window->phonePage()->hotSpots()) {
        // Records kind, position and default type for each spot, in the order hotSpots() holds
        // them.
        seen << QStringLiteral("%1 %2 %3").arg(spot.kind).arg(spot.position).arg(spot.defaultType);
        // Each button carries its tooltip as its accessible name too, shows a pointing hand and
        // takes focus by both Tab and click.
        QCOMPARE(spot.button->toolTip(), spot.toolTip);
        QCOMPARE(spot.button->accessibleName(), spot.toolTip);
        QCOMPARE(spot.button->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(spot.button->focusPolicy(), Qt::StrongFocus);
    }
    // Line keys, memory keys, programmable keys; numbered from 0 within each group.
    QCOMPARE(seen, (QStringList{"linekey 0 15", "linekey 1 15", "linekey 2 15", "memorykey 0 16", "memorykey 1 16",
                                "programmable keys 0 26", "LineKey 1 15"}));
    // Built with fromUtf8 because the text contains a non-ASCII dash.
    QCOMPARE(window->phonePage()->hotSpots().front().toolTip, QString::fromUtf8("Click to configure – Line"));
}

void PhoneCfgDlgTest::chineseTooltips() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow(Language::Chinese);
    const auto& spots = window->phonePage()->hotSpots();
    // Chosen at window start, the Chinese language gives translated tooltips for the kinds it
    // knows.
    QCOMPARE(spots.at(0).button->toolTip(), QString::fromUtf8("点击配置 – 线路"));
    QCOMPARE(spots.at(5).button->toolTip(), QString::fromUtf8("点击配置 – 确定"));
    QCOMPARE(spots.at(6).button->toolTip(), QStringLiteral("Odd key"));    // no table entry: as written
}

void PhoneCfgDlgTest::clickHandsOverTheKey_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<HotSpotClick::Kind>("kind");
    QTest::addColumn<int>("keyPosition");
    QTest::addColumn<int>("defaultTypePosition");
    // Type 15 is second among Fir-20's line-key types (Hidden is not offered there).
    QTest::newRow("third line key") << 2 << HotSpotClick::Kind::LineKey << 2 << 1;
    QTest::newRow("second memory key") << 4 << HotSpotClick::Kind::MemoryKey << 1 << 2;
    QTest::newRow("programmable key") << 5 << HotSpotClick::Kind::ProgrammableKey << 0 << 1;
}

void PhoneCfgDlgTest::clickHandsOverTheKey() {
    QFETCH(int, index);
    QFETCH(HotSpotClick::Kind, kind);
    QFETCH(int, keyPosition);
    QFETCH(int, defaultTypePosition);
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    window->show();
    RecordingHandler handler;
    // Replaces the main window's own handler, so a click is recorded instead of opening a key
    // dialog.
    window->phonePage()->setHotSpotHandler(&handler);

    QTest::mouseClick(hotSpot(*window, index), Qt::LeftButton);
    // One mouse click must hand over exactly one click.
    QCOMPARE(handler.clicks.size(), std::size_t{1});
    QCOMPARE(handler.clicks[0].kind, kind);
    QCOMPARE(handler.clicks[0].keyPosition, keyPosition);
    QCOMPARE(handler.clicks[0].defaultTypePosition, defaultTypePosition);
}

void PhoneCfgDlgTest::otherKindsAndNoHandlerOpenNothing() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    window->show();

    // No handler: a click does nothing.
    window->phonePage()->setHotSpotHandler(nullptr);
    // With no handler set this click must neither crash nor open anything.
    QTest::mouseClick(hotSpot(*window, 0), Qt::LeftButton);

    RecordingHandler handler;
    window->phonePage()->setHotSpotHandler(&handler);
    QTest::mouseClick(hotSpot(*window, 6), Qt::LeftButton);    // "LineKey": not "linekey"
    // Neither click reached the recording handler: the first came before it was set, and the
    // second spot's kind matches no group.
    QVERIFY(handler.clicks.empty());
}

void PhoneCfgDlgTest::keyboardOpensKeysInLayoutOrder() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    RecordingHandler handler;
    window->phonePage()->setHotSpotHandler(&handler);

    hotSpot(*window, 0)->setFocus(Qt::OtherFocusReason);
    // Tab from the first key lands on the second, so focus order follows layout order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), hotSpot(*window, 1));
    // Return on a focused key counts as a click: the line key at position 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Two more Tabs pass the third line key and land on index 3, the first memory key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), hotSpot(*window, 3));
    // Space clicks too, which gives the second recorded click.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    QCOMPARE(handler.clicks.size(), std::size_t{2});
    QCOMPARE(handler.clicks[0].kind, HotSpotClick::Kind::LineKey);
    QCOMPARE(handler.clicks[0].keyPosition, 1);
    QCOMPARE(handler.clicks[1].kind, HotSpotClick::Kind::MemoryKey);
    QCOMPARE(handler.clicks[1].keyPosition, 0);
}

void PhoneCfgDlgTest::normalAndHoverLooks() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    RecordingHandler handler;
    window->phonePage()->setHotSpotHandler(&handler);
    CMyButton* button = hotSpot(*window, 1);

    QVERIFY(!button->downBitmap().isNull());    // loaded, never drawn
    // At rest the key shows its normal look; after the Enter event it shows its hover look.
    QCOMPARE(centreColour(button), kNormalKeyColour);
    hover(button, true);
    QVERIFY(button->isHovered());
    QCOMPARE(centreColour(button), kHoverKeyColour);
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(centreColour(button), kHoverKeyColour);    // pressed: still the hover look
    QTest::mouseRelease(button, Qt::LeftButton);
    // After the release, leaving brings back the normal look.
    hover(button, false);
    QCOMPARE(centreColour(button), kNormalKeyColour);
}

void PhoneCfgDlgTest::rebuiltOnModelSwitch() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    CPhoneCfgDlg* page = window->phonePage();
    // cacheKey identifies the loaded picture, so an equal key later means the picture was kept,
    // not reloaded.
    const qint64 firPicture = page->picture().cacheKey();
    // QPointer turns null once the button is deleted, which shows the old hot spots were destroyed
    // and not merely hidden.
    QPointer<CMyButton> firstKey = hotSpot(*window, 0);

    // Oak-30 has a layout but no picture: its hot spots over Fir-20's picture.
    chooseModel(*window, Oak30);
    QVERIFY(firstKey.isNull());
    QCOMPARE(page->hotSpots().size(), std::size_t{1});
    QCOMPARE(page->hotSpots()[0].kind, QStringLiteral("memorykey"));
    QCOMPARE(page->hotSpots()[0].button->geometry(), QRect(10, 10, 40, 20));
    QCOMPARE(page->picture().cacheKey(), firPicture);

    // Fir-10 has no layout: no hot spots at all.
    chooseModel(*window, Fir10);
    QVERIFY(page->hotSpots().empty());
    QCOMPARE(page->picture().cacheKey(), firPicture);

    // Switching back rebuilds all seven spots of the first model.
    chooseModel(*window, Fir20);
    QCOMPARE(page->hotSpots().size(), std::size_t{7});
}

void PhoneCfgDlgTest::rebuiltOnFileNew() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    QPointer<CMyButton> firstKey = hotSpot(*window, 0);

    // newFile rebuilds the page: the old buttons are deleted and the same seven spots return at
    // their layout places with the picture at full size.
    window->newFile();
    QVERIFY(firstKey.isNull());
    QCOMPARE(window->phonePage()->hotSpots().size(), std::size_t{7});
    QCOMPARE(hotSpot(*window, 0)->geometry(), QRect(100, 40, 30, 12));
    QCOMPARE(window->phonePage()->picture().size(), QSize(300, 200));
}

void PhoneCfgDlgTest::pictureThatIsNoBitmap() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    CPhoneCfgDlg* page = window->phonePage();

    QVERIFY(!page->loadPicture({}));    // no path: the picture stays
    QCOMPARE(page->picture().size(), QSize(300, 200));
    folder.writeFile("broken.bmp", "not a bitmap");
    // A file that is not a bitmap also fails, but unlike the empty path it clears the picture.
    QVERIFY(!page->loadPicture(folder.path() / "broken.bmp"));
    QVERIFY(page->picture().isNull());
    QCOMPARE(page->hotSpots().size(), std::size_t{7});    // the keys stay where they were
}

void PhoneCfgDlgTest::escapeOnThePageDoesNothing() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    hotSpot(*window, 0)->setFocus(Qt::OtherFocusReason);
    // Escape reaches a focused hot spot, and the main window must stay open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(window->isVisible());
}

void PhoneCfgDlgTest::everyDeliveredKeyOpensItsDialog() {
    // The delivered data set as the build made it, copied (start-up writes below the program folder).
    namespace fs = std::filesystem;
    TestProgramFolder folder;
    // Removes the test folder's own resource tree so that only the copied delivered set is used;
    // ORDALIS_BINARY_DIR comes from the build.
    fs::remove_all(folder.path() / "resource");
    fs::copy(fs::path(ORDALIS_BINARY_DIR) / "bin" / "resource", folder.path() / "resource",
             fs::copy_options::recursive);
    auto window = startMainWindow();
    window->show();
    RecordingHandler handler;
    window->phonePage()->setHotSpotHandler(&handler);
    const PhoneDataCatalog& catalogue = PhoneDataCatalog::Instance();
    auto* models = window->findChild<QComboBox*>(QStringLiteral("modelComboBox"));
    QVERIFY(models->count() > 0);

    // Walks every entry of the model combo box, choosing each in turn and reading that device's
    // data.
    for (int model = 0; model < models->count(); ++model) {
        chooseModel(*window, model);
        const std::string device = window->currentDevice();
        const CPhoneCfgDlg* page = window->phonePage();
        // Rectangle of the picture in frame coordinates; every hot spot must lie inside it.
        const QRect picture(QPoint(0, 0), page->picture().size());
        QVERIFY2(!picture.isEmpty(), device.c_str());
        QVERIFY2(!page->hotSpots().empty(), device.c_str());
        for (const CPhoneCfgDlg::HotSpot& spot : page->hotSpots()) {
            // Failure messages name the device, the spot's kind and its position, for example the
            // device followed by memorykey 1.
            const QByteArray where =
                QByteArray::fromStdString(device) + " " + spot.kind.toUtf8() + " " + QByteArray::number(spot.position);
            QVERIFY2(!spot.button->normalBitmap().isNull() && !spot.button->hoverBitmap().isNull(), where);
            QVERIFY2(picture.contains(spot.button->geometry()), where);
            QVERIFY2(!spot.toolTip.isEmpty(), where);

            // Cleared for each spot, so exactly one click is expected from each one.
            handler.clicks.clear();
            QTest::mouseClick(spot.button, Qt::LeftButton);
            QVERIFY2(handler.clicks.size() == 1, where);
            const HotSpotClick& click = handler.clicks[0];
            QCOMPARE(click.keyPosition, spot.position);
            // The key count comes from the group the click reports: line keys by default, memory
            // keys from memoryKeyNum, programmable keys from the number of spots programKeySpots
            // fills in; kind also selects the type list below.
            int kind = kLineKeyKind;
            int keys = catalogue.lineKeyNum(device);
            if (click.kind == HotSpotClick::Kind::MemoryKey) {
                kind = kMemoryKeyKind;
                keys = catalogue.memoryKeyNum(device);
            } else if (click.kind == HotSpotClick::Kind::ProgrammableKey) {
                kind = kProgramKeyKind;
                std::vector<KeySpot> spots;
                catalogue.programKeySpots(device, spots);
                keys = static_cast<int>(spots.size());
            }
            // The key the dialog opens on exists, and so does the preselected type.
            QVERIFY2(click.keyPosition < keys, where);
            std::vector<DssKeyType> types;
            catalogue.supportedKeyTypes(kind, device, types);
            // defaultTypePosition must index the list of key types the catalogue offers for that
            // group on that device.
            QVERIFY2(click.defaultTypePosition >= 0 && click.defaultTypePosition < static_cast<int>(types.size()),
                     where);
        }
    }
}

void PhoneCfgDlgTest::clickOpensTheKeyDialog() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    window->show();

    // The main window hands clicks to its key dialogs: the third line key opens on key 3, type Line.
    QString opened;
    int key = -1;
    QString type;
    // Zero-delay single shot: the click opens the key dialog modally, and the timer fires inside
    // its event loop to read the dialog and close it.
    QTimer answer(window.get());
    answer.setSingleShot(true);
    connect(&answer, &QTimer::timeout, window.get(), [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            // Reads the key and type the dialog opened on; index 2 is the third key.
            key = modal->findChild<QComboBox*>(QStringLiteral("keyComboBox"))->currentIndex();
            type = modal->findChild<QComboBox*>(QStringLiteral("typeComboBox"))->currentText();
            modal->close();
        }
    });
    answer.start(0);
    QTest::mouseClick(hotSpot(*window, 2), Qt::LeftButton);
    QCOMPARE(opened, QStringLiteral("lineKeyDialog"));
    QCOMPARE(key, 2);
    QCOMPARE(type, QStringLiteral("Line"));
}

QTEST_MAIN(PhoneCfgDlgTest)
#include "phonecfgdlg_test.moc"
