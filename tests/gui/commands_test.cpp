// The command table: the menus are made from it, every menu item, tool-bar button and
// key reaches its command through it, the shortcuts window lists every key it binds,
// and Window > Show all tool windows shows every tool window.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <map>

#include "app/commands.h"
#include "editor/palette_controller.h"
#include "editor/picture_commands.h"
#include "tests/editor/key_modifiers.h"
#include "tests/gui/harness.h"
#include "ui/bevel_button.h"

using namespace glimmer;

namespace {

using namespace glimmer::test;

struct KeyCase {
    const char* what;
    Key key;
    KeyModifiers mods;
    QStringList commands;  // in the order they run
};

const KeyCase kKeyCases[] = {
    {"P", Key::P, kNone, {"Key_Instrument_Paint"}},
    {"Shift+P", Key::P, kShift, {"Key_Instrument_Paint"}},
    {"Alt+P", Key::P, kAlt, {"Key_Instrument_Paint"}},
    {"Ctrl+P does nothing", Key::P, kCtrl, {}},
    {"N", Key::N, kNone, {"Key_Instrument_FillChar"}},
    {"S", Key::S, kNone, {"Key_Instrument_Select"}},
    {"L chooses the Line tool, as its hint says", Key::L, kNone, {"Key_Instrument_Line"}},
    {"Esc ends the polyline and removes the selection", Key::Escape, kNone, {"EndLine", "Removeselection1"}},
    {"Ctrl+Esc", Key::Escape, kCtrl, {"EndLine", "Removeselection1"}},
    {"Ctrl+D only removes the selection", Key::D, kCtrl, {"Removeselection1"}},
    {"D alone", Key::D, kNone, {}},
    {"6", Key::Digit6, kNone, {"PointerStepLeft"}},
    {"7", Key::Digit7, kShift, {"PointerStepRight"}},
    {"8", Key::Digit8, kNone, {"PointerStepDown"}},
    {"9", Key::Digit9, kAlt, {"PointerStepUp"}},
    {"0", Key::Digit0, kNone, {"ClickLeft"}},
    {"Ctrl+0", Key::Digit0, kCtrl, {}},
    {"Space", Key::Space, kNone, {"ClickRight"}},
    {"Ctrl+6", Key::Digit6, kCtrl, {"PointerPixelLeft"}},
    {"Ctrl+7", Key::Digit7, kCtrl, {"PointerPixelRight"}},
    {"Ctrl+8", Key::Digit8, kCtrlShift, {"PointerPixelDown"}},
    {"Ctrl+9", Key::Digit9, kCtrl, {"PointerPixelUp"}},
    {"Delete", Key::Delete, kNone, {"DeleteDEL1"}},
    {"Ctrl+Delete", Key::Delete, kCtrl, {"DeleteDEL1"}},
    {"Ctrl+C copies", Key::C, kCtrl, {"Copy1"}},
    {"C shows the full palette", Key::C, kNone, {"KEY_Palette"}},
    {"Alt+C", Key::C, kAlt, {"KEY_Palette"}},
    {"Ctrl+V only pastes, at the pointer", Key::V, kCtrl, {"PasteAtPointer"}},
    {"Ctrl+Alt+V pastes and toggles the zoom preview",
     Key::V,
     kCtrlAlt,
     {"PasteAtPointer", "KEY_ZoomPreview"}},
    {"Alt+V only toggles the zoom preview", Key::V, kAlt, {"KEY_ZoomPreview"}},
    {"V", Key::V, kNone, {"KEY_Preview"}},
    {"Shift+V", Key::V, kShift, {"KEY_Preview"}},
    {"F12 does what V does", Key::F12, kNone, {"KEY_Preview"}},
    {"Ctrl+F12", Key::F12, kCtrl, {}},
    {"Alt+F12", Key::F12, kAlt, {}},
    {"Ctrl+Left rotates, then refreshes", Key::Left, kCtrl, {"RotatepixelsLeft1", "RefreshLeft"}},
    {"Ctrl+Right", Key::Right, kCtrl, {"Rotatepixelsright1", "RefreshRight"}},
    {"Ctrl+Up", Key::Up, kCtrl, {"RotatepixelsUp1", "RefreshUp"}},
    {"Ctrl+Down", Key::Down, kCtrl, {"RotatepixelsDown1", "RefreshDown"}},
    {"Left refreshes like the others", Key::Left, kNone, {"RefreshLeft"}},
    {"Right", Key::Right, kShift, {"RefreshRight"}},
    {"Up", Key::Up, kNone, {"RefreshUp"}},
    {"Down", Key::Down, kAlt, {"RefreshDown"}},
    {"Ctrl+Z undoes one step", Key::Z, kCtrl, {"Undo1"}},
    {"Ctrl+Alt+Z", Key::Z, kCtrlAlt, {"Undo1"}},
    {"Ctrl+Shift+Z redoes", Key::Z, kCtrlShift, {"Redo1"}},
    {"Ctrl+Y redoes", Key::Y, kCtrl, {"Redo1"}},
    {"Ctrl+Shift+Y", Key::Y, kCtrlShift, {"Redo1"}},
    {"Y alone", Key::Y, kNone, {}},
    {"Z alone", Key::Z, kNone, {}},
    {"1", Key::Digit1, kNone, {"Pal4Color0"}},
    {"Ctrl+2", Key::Digit2, kCtrl, {"Pal4Color1"}},
    {"Alt+3", Key::Digit3, kAlt, {"Pal4Color2"}},
    {"Shift+4", Key::Digit4, kShift, {"Pal4Color3"}},
    {"Ctrl+Alt+1", Key::Digit1, kCtrlAlt, {"Pal4Color0"}},
    {"5 is free", Key::Digit5, kNone, {}},
    {"B", Key::B, kNone, {"KEY_BorderPalette"}},
    {"Ctrl+B", Key::B, kCtrl, {}},
    {"G", Key::G, kNone, {"Key_Grid"}},
    {"H", Key::H, kShift, {"Key_zGrid"}},
    {"Q", Key::Q, kNone, {"KEY_EditMode_PIX"}},
    {"W", Key::W, kNone, {"KEY_EditMode_RGB"}},
    {"M", Key::M, kNone, {"KEY_EditMode_MIX"}},
    {"Ctrl+M", Key::M, kCtrl, {}},
    {"F", Key::F, kNone, {"Key_Instrument_FloodFill"}},
    {"R", Key::R, kNone, {"Key_Instrument_Rectangle"}},
    {"T", Key::T, kNone, {"Key_Instrument_FilledRectangle"}},
    {"E", Key::E, kShift, {"Key_Instrument_Ellipse"}},
    {"O", Key::O, kNone, {"Key_Instrument_FilledEllipse"}},
    {"[", Key::BracketLeft, kNone, {"BrushSmaller"}},
    {"]", Key::BracketRight, kShift, {"BrushLarger"}},
    {"A", Key::A, kNone, {"Key_BrushShape"}},
    {"Ctrl+W", Key::W, kCtrl, {}},
    // Held by their menu items, which the toolkit delivers in every window.
    {"Ctrl+O goes to the menu item", Key::O, kCtrl, {}},
    {"Ctrl+Q goes to the menu item", Key::Q, kCtrl, {}},
    {"an unknown key", Key::Other, kNone, {}},
};

QStringList Ids(const std::vector<const Command*>& commands) {
    QStringList ids;
    for (const Command* c : commands) ids << QString::fromLatin1(c->id);
    return ids;
}

// The toolkit's key for one of ours.
Qt::Key QtKeyOf(Key k) {
    const int i = static_cast<int>(k);
    if (k >= Key::A && k <= Key::Z) return static_cast<Qt::Key>(Qt::Key_A + (i - static_cast<int>(Key::A)));
    if (k >= Key::Digit0 && k <= Key::Digit9)
        return static_cast<Qt::Key>(Qt::Key_0 + (i - static_cast<int>(Key::Digit0)));
    switch (k) {
        case Key::Space:
            return Qt::Key_Space;
        case Key::Escape:
            return Qt::Key_Escape;
        case Key::Delete:
            return Qt::Key_Delete;
        case Key::Left:
            return Qt::Key_Left;
        case Key::Right:
            return Qt::Key_Right;
        case Key::Up:
            return Qt::Key_Up;
        case Key::Down:
            return Qt::Key_Down;
        case Key::F12:
            return Qt::Key_F12;
        case Key::Minus:
            return Qt::Key_Minus;
        case Key::Plus:
            return Qt::Key_Plus;
        case Key::BracketLeft:
            return Qt::Key_BracketLeft;
        case Key::BracketRight:
            return Qt::Key_BracketRight;
        default:
            return Qt::Key_unknown;
    }
}

// Modifiers that a chord accepts.
Qt::KeyboardModifiers ModifiersFor(KeyNeeds needs) {
    switch (needs) {
        case KeyNeeds::Ctrl:
        case KeyNeeds::CtrlNoShift:
            return Qt::ControlModifier;
        case KeyNeeds::CtrlShift:
            return Qt::ControlModifier | Qt::ShiftModifier;
        case KeyNeeds::Alt:
            return Qt::AltModifier;
        default:
            return Qt::NoModifier;
    }
}

// What a command can change that a test can see: the editor's state, what the
// platform was asked for, and which windows and dialogs are up.
struct Seen {
    Planes planes;
    std::vector<int> numbers;
    QStringList texts;
    bool operator==(const Seen&) const = default;
};

Seen SeenIn(test::ShownForm& f) {
    const Editor& e = f.e();
    const test::ScriptedPlatform& p = f.platform;
    Seen s{e.picture.planes, {}, {}};
    const auto* shortcuts = f.form.findChild<QDialog*>("KeyboardShortcuts");
    s.numbers = {e.view.ZoomLevel,
                 e.view.PixelScale,
                 e.view.ZoomToFit,
                 e.view.CharGridOn,
                 e.view.PixelGridOn,
                 e.flicker.view,
                 e.flicker.map,
                 static_cast<int>(e.view.mixModel),
                 e.windows.Panel_Color,
                 e.windows.Panel_Border,
                 e.windows.Panel_Preview,
                 e.windows.Panel_ZoomPreview,
                 e.windows.Panel_Corrector,
                 e.windows.Panel_ExportToBmp,
                 e.mode.pix,
                 e.mode.rgb,
                 e.mode.mix,
                 e.brush.size,
                 e.brush.round,
                 e.picture.CharHeight,
                 ShowCharPaletteSelection(e.colours).swatch,
                 CanUndo(e),
                 CanRedo(e),
                 static_cast<int>(p.dialogRequests.size()),
                 static_cast<int>(p.started.size()),
                 static_cast<int>(p.clicks.size()),
                 p.pointer.x(),
                 p.pointer.y(),
                 f.form.isVisible(),
                 shortcuts && shortcuts->isVisible(),
                 f.get<QWidget>("Panel_ExportToPng")->isVisible(),
                 f.get<QWidget>("ConvertImageWindow")->isVisible()};
    // The tool in hand, as its button shows it.
    for (const char* tool :
         {"Key_Instrument_Paint", "Key_Instrument_Line", "Key_Instrument_FillChar", "Key_Instrument_Select",
          "Key_Instrument_FloodFill", "Key_Instrument_Rectangle", "Key_Instrument_FilledRectangle",
          "Key_Instrument_Ellipse", "Key_Instrument_FilledEllipse"})
        s.numbers.push_back(f.get<ui::BevelButton>(QString::fromLatin1(tool))->isOn());
    s.texts = p.errors + p.informations + p.saveQuestions;
    for (const auto& r : p.dialogRequests) s.texts << r.filter << (r.save ? "save" : "open");
    return s;
}

// A picture with something on it, the same for every form: flips, rotations, copies and
// changes of char size all have something to act on.
void Seed(test::ShownForm& f) {
    Editor& e = f.e();
    e.picture.screen(0).pixel(1, 3) = 0xF1;
    e.picture.screen(1).pixel(5, 70) = 0x3C;
    e.picture.screen(0).paper(2, 9) = 4;
    f.platform.pointer = f.form.mapToGlobal(QPoint(300, 300));
}

// What one command does when reached one way, beside what it does when run by its id.
void Compare(const QString& what, const std::function<void(test::ShownForm&)>& reach,
             const QStringList& ids) {
    Seen byWidget, byId, untouched;
    {
        test::ShownForm f;
        Seed(f);
        untouched = SeenIn(f);
        reach(f);
        byWidget = SeenIn(f);
    }
    {
        test::ShownForm f;
        Seed(f);
        for (const QString& id : ids) {
            const Command* c = FindCommand(id.toStdString());
            QVERIFY2(c, qPrintable(id));
            // Run when offered, refused when not, as its item or key would be.
            QCOMPARE(f.form.runCommand(id.toStdString()), Offered(*c, f.e()));
        }
        byId = SeenIn(f);
    }
    QVERIFY2(byWidget == byId, qPrintable(what));
    // Every command acts on the seeded picture, but those that have nothing to do there:
    // no selection to take away or to delete, no line begun, a clipboard that is empty,
    // no step to undo or redo, a canvas that needs no redrawing, a brush at its smallest.
    static const QStringList kIdle = {"Removeselection1",
                                      "EndLine",
                                      "Paste1",
                                      "PasteAtPointer",
                                      "DeleteDEL1",
                                      "Undo1",
                                      "Redo1",
                                      "RefreshLeft",
                                      "RefreshRight",
                                      "RefreshUp",
                                      "RefreshDown",
                                      "Copy1",
                                      "Key_Instrument_Paint",
                                      "KEY_Zoom1_1",
                                      "N8x8StandartGigascreen1",
                                      "Pal4Color0",
                                      "Pasteimage1",
                                      "MixTable1",
                                      "BrushSmaller"};
    const bool idle =
        std::all_of(ids.begin(), ids.end(), [](const QString& id) { return kIdle.contains(id); });
    if (!idle) QVERIFY2(!(byWidget == untouched), qPrintable(what + ": nothing happened"));
}

}  // namespace

class CommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false); }

    void eachKeyRunsItsCommandsInOrder() {
        for (const KeyCase& c : kKeyCases) QCOMPARE(Ids(CommandsForKey(c.key, c.mods)), c.commands);
    }

    void idsAreUnique() {
        std::map<std::string, int> seen;
        for (const Command& c : Commands())
            if (c.run) QVERIFY2(++seen[c.id] == 1, c.id);
        // A menu shows once in the bar: two rows naming one menu would make two menus of
        // one name.
        std::map<std::string, int> menus;
        for (const Command& c : Commands())
            if (c.place == MenuPlace::Menu || c.place == MenuPlace::Submenu)
                QVERIFY2(++menus[c.id] == 1, c.id);
    }

    // The menu bar is the table: each item where its row puts it, with its caption, and
    // no item without a row (but the recent files, which come and go).
    void theMenusAreTheTable() {
        test::ShownForm f;
        QStringList fromMenus;
        std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->menu()) {
                    fromMenus << a->menu()->objectName() + "|" + a->text();
                    if (a->menu()->objectName() != "OpenRecent1") walk(a->menu());
                } else {
                    fromMenus << a->objectName() + "|" + (a->isSeparator() ? QStringLiteral("-") : a->text());
                }
            }
        };
        for (QAction* top : f.get<QMenuBar>("MainMenu1")->actions()) {
            fromMenus << top->menu()->objectName() + "|" + top->text();
            walk(top->menu());
        }
        QStringList fromTable;
        for (const Command& c : Commands())
            if (c.place != MenuPlace::None) fromTable << QString::fromLatin1(c.id) + "|" + c.caption;
        QCOMPARE(fromMenus, fromTable);
        for (const Command& c : Commands()) {
            if (c.place != MenuPlace::Item) continue;
            QAction* a = f.form.menuItem(QString::fromLatin1(c.id));
            QVERIFY2(a, c.id);
            QCOMPARE(a->isEnabled(), !c.enabled || c.enabled(f.e()));
            // The keys the menu holds show beside the item.
            QStringList held;
            for (KeyChord k : c.keys)
                if (k.onMenu) held << QString::fromStdString(ChordText(k));
            QCOMPARE(a->shortcut().toString(), held.isEmpty() ? QString() : held.front());
        }
    }

    // Every menu item, tool-bar button and swatch does what its row's function does.
    void everyItemAndButtonReachesItsCommand() {
        for (const Command& c : Commands()) {
            if (!c.run) continue;
            const QString id = QString::fromLatin1(c.id);
            if (c.place == MenuPlace::Item) {
                // Quitting here would end the test's forms; it is reached like every item.
                Compare(id, [id](test::ShownForm& f) { f.form.menuItem(id)->trigger(); }, {id});
                continue;
            }
            test::ShownForm probe;
            auto* widget = probe.form.findChild<ui::Panel*>(id);
            if (!widget) continue;  // a key's command only
            if (qobject_cast<ui::BevelButton*>(widget)) {
                Compare(id, [id](test::ShownForm& f) { test::Press(f.get<ui::Panel>(id)); }, {id});
            } else {
                Compare(id, [id](test::ShownForm& f) { test::Click(f.get<ui::Panel>(id)); }, {id});
            }
        }
        // The tool bar's swatches choose like the palette window's.
        for (int k = 1; k < 4; ++k)
            Compare(QStringLiteral("CharPal_SelectedColor%1").arg(k),
                    [k](test::ShownForm& f) {
                        test::Click(f.get<ui::Panel>(QStringLiteral("CharPal_SelectedColor%1").arg(k)));
                    },
                    {QStringLiteral("Pal4Color%1").arg(k)});
    }

    // Every tool-bar button has a row.
    void everyToolBarButtonIsInTheTable() {
        test::ShownForm f;
        const auto buttons = f.get<QWidget>("Panel_Instruments")->findChildren<ui::BevelButton*>();
        QVERIFY(buttons.size() >= 16);
        for (const ui::BevelButton* b : buttons)
            QVERIFY2(FindCommand(b->objectName().toStdString()), qPrintable(b->objectName()));
    }

    // Every key the preview handles runs, from the keyboard, the commands the table binds
    // to it, in their order.
    void everyKeyReachesItsCommands() {
        for (const Command& c : Commands()) {
            for (KeyChord k : c.keys) {
                if (k.key == Key::Other || k.onMenu) continue;
                const Qt::KeyboardModifiers m = ModifiersFor(k.needs);
                const KeyModifiers mods{(m & Qt::ControlModifier) != 0, (m & Qt::AltModifier) != 0,
                                        (m & Qt::ShiftModifier) != 0};
                const QStringList ids = Ids(CommandsForKey(k.key, mods));
                QVERIFY2(ids.contains(QString::fromLatin1(c.id)), c.id);
                const QString what =
                    QString::fromLatin1(c.id) + " by " + QString::fromStdString(ChordText(k));
                Compare(
                    what, [&](test::ShownForm& f) { QTest::keyClick(&f.form, QtKeyOf(k.key), m); }, ids);
            }
        }
    }

    // A key bound to two commands runs both, in the table's order.
    void aKeyOfTwoCommandsRunsBoth() {
        const QStringList ids = Ids(CommandsForKey(Key::V, kCtrlAlt));
        QCOMPARE(ids, QStringList({"PasteAtPointer", "KEY_ZoomPreview"}));
        Compare(
            "Ctrl+Alt+V",
            [](test::ShownForm& f) {
                QTest::keyClick(&f.form, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
            },
            ids);
        test::ShownForm f;
        QTest::keyClick(&f.form, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(f.e().windows.Panel_ZoomPreview);
    }

    // Help > Keyboard shortcuts lists every key of every row with what its command does.
    void theShortcutsWindowListsEveryKey() {
        test::ShownForm f;
        const auto read = test::ShownShortcuts(f);
        QVERIFY(read);
        const QMap<QString, QString>& shown = *read;
        int keys = 0;
        for (const Command& c : Commands()) {
            for (KeyChord k : c.keys) {
                if (k.key == Key::Other) continue;
                ++keys;
                const QString text = QString::fromStdString(ChordText(k));
                QVERIFY2(shown.contains(text), qPrintable(text));
                const QString does = QString::fromLatin1(*c.hint ? c.hint : c.caption);
                QVERIFY2(!does.isEmpty(), c.id);
                QVERIFY2(shown[text].contains(does), qPrintable(text + ": " + does));
            }
        }
        QVERIFY(keys > 40);
        QCOMPARE(shown["Esc"], QStringLiteral("End the line; Remove the selection"));
        QCOMPARE(shown["Alt+V"], QStringLiteral("Show or hide the Preview Zoom window"));
        QCOMPARE(shown["Ctrl+Left"], QStringLiteral("Rotate the pixels left"));
        QCOMPARE(shown["Left"], QStringLiteral("Redraw the canvas"));
        QCOMPARE(shown["Ctrl+O"], QStringLiteral("Open *.mgs"));
        QCOMPARE(shown["Ctrl+Shift+S"], QStringLiteral("Save *.mgs"));
    }

    // At the first start every tool window is hidden; one item shows them all, each at
    // its place and inside the window, and a second time changes nothing.
    void showAllToolWindowsShowsEachWindow() {
        test::ShownForm f;
        const QStringList windows = {"Panel_Color", "Panel_Border", "Panel_Preview", "Panel_ZoomPreview",
                                     "Panel_Corrector"};
        for (const QString& name : windows) QVERIFY2(!f.get<QWidget>(name)->isVisible(), qPrintable(name));
        QAction* item = f.form.menuItem("ShowAllToolWindows1");
        QVERIFY(item && item->isEnabled());
        QCOMPARE(item->text(), QStringLiteral("Show all tool windows"));
        QCOMPARE(qobject_cast<QMenu*>(item->parent())->title(), QStringLiteral("Window"));
        // One the user moved keeps its place; one that is shown already stays shown.
        f.get<QWidget>("Panel_Border")->move(420, 260);
        f.form.runCommand("KEY_Palette");
        QVERIFY(f.get<QWidget>("Panel_Color")->isVisible());
        // A picture window brought to the front does not hide them.
        QWidget* picture = f.get<QWidget>("Panel_Editor_Picture");
        picture->raise();
        item->trigger();
        const QObjectList stack = picture->parent()->children();  // back to front
        for (const QString& name : windows)
            QVERIFY2(stack.indexOf(f.get<QWidget>(name)) > stack.indexOf(picture), qPrintable(name));
        const QRect area = f.get<QWidget>("EditMode_MGS")->rect();
        for (const QString& name : windows) {
            QWidget* w = f.get<QWidget>(name);
            QVERIFY2(w->isVisible(), qPrintable(name));
            QVERIFY2(area.contains(w->geometry()), qPrintable(name));
        }
        QCOMPARE(f.get<QWidget>("Panel_Border")->pos(), QPoint(420, 260));
        const Editor& e = f.e();
        QVERIFY(e.windows.Panel_Color && e.windows.Panel_Border && e.windows.Panel_Preview &&
                e.windows.Panel_ZoomPreview && e.windows.Panel_Corrector);
        // The tool bar's buttons say so.
        for (const char* button : {"KEY_Palette", "KEY_BorderPalette", "KEY_Preview", "KEY_ZoomPreview"})
            QVERIFY2(f.get<ui::BevelButton>(button)->isOn(), button);
        item->trigger();
        for (const QString& name : windows) QVERIFY2(f.get<QWidget>(name)->isVisible(), qPrintable(name));
        QVERIFY(f.platform.errors.isEmpty());
    }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
