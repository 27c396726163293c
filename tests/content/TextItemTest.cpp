/*
 * Tests text items on real pages: their fit into a bubble's area and back, deletion, the style
 * preset, limits on sizes and fonts, pooling, the page file, keyboard editing and taps. A test
 * usually opens a row of panels from records, fetches the live items and then compares the item,
 * its record and the drawn field. Step() runs the frame in which a bubble and its texts are
 * brought into line. Three things are shared beyond one item: the static preset, the input action
 * stacks and the undo ring. Items come from a pool, so a removed text can still be asked about its
 * state, but the same object may later serve another record.
 */
#include "content/TextFixture.h"

#include "content/TextFonts.h"
#include "core/serialization/SerialisationManager.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

#include <cmath>

namespace VEXO::Testing {
namespace {

// Going from percent to a turned placement and back in floats does not return the exact number, so
// results are compared with this slack.
constexpr float kTol = 1e-3f;

// ---- Fitting into a bubble's text area and back -------------------------------------------

struct FitCase {
    float w, h, x, y; // the area, percent of the picture
};
// The rows include the whole picture and a small area with fractions: on a 200 x 100 picture the
// last one is 25 units wide and 7.5 high.
const FitCase kAreas[] = {{50, 40, 10, 20}, {80, 30, 10, 5}, {25, 60, 70, 35}, {100, 100, 0, 0}, {12.5f, 7.5f, 44, 81}};
// At 90 degrees the axes swap. At 37 both axes mix, so a wrong sign or a swapped axis cannot
// cancel out.
const float kTurns[] = {0, 90, 37};
const QVector3D kMirrors[] = {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}};

class FitTableTest : public TextTest,
                     public ::testing::WithParamInterface<std::tuple<FitCase, float, QVector3D>> {};

// The text fitted into its area of a turned, mirrored, moved bubble gives the same area back
// when its own placement is read as a move by hand.
TEST_P(FitTableTest, FittedTextGivesItsAreaBack)
{
    const auto [area, turn, mirror] = GetParam();
    OpenRow(1, [&](auto& frames) {
        frames[0]->assets->push_back(Placed(AddPicture({200, 100}), {15, -10, 0}, 0, "bubble", mirror, turn, {200, 100}));
    });
    AssetItem* bubble = Picture(0, 0);
    // The areas go in as percentages, and one text per area comes back, in the same order.
    const auto texts = Panel(0)->Content()->AddBubbleTexts(bubble, {Area(area.w, area.h, area.x, area.y)});
    ASSERT_EQ(texts.size(), 1u);
    TextItem* text = texts[0];
    // A mirrored bubble moves its text to the other side but must not mirror the text itself, or
    // its words would read backwards.
    EXPECT_EQ(text->LocalScale(), QVector3D(1, 1, 1));
    // The size comes from the unturned picture: an area of 50 by 40 percent on 200 x 100 gives a
    // box of 100 x 40.
    EXPECT_NEAR(text->RectSize().width(), 200 * area.w / 100, kTol);
    EXPECT_NEAR(text->RectSize().height(), 100 * area.h / 100, kTol);

    text->Content()->area = Area(1, 1, 1, 1); // forget it, then read it back from the placement
    // None of the tested areas has these values, so numbers that match below can only come from
    // UpdateTextArea.
    text->Content()->area->width = 0;
    text->UpdateTextArea(bubble);
    const TextArea& back = *text->Content()->area;
    EXPECT_NEAR(back.width, area.w, kTol);
    EXPECT_NEAR(back.height, area.h, kTol);
    EXPECT_NEAR(back.posX, area.x, kTol);
    EXPECT_NEAR(back.posY, area.y, kTol);
    // The centre is stored beside the area and has to be refreshed with it: for 50 x 40 at (10,
    // 20) it is (35, 40).
    EXPECT_NEAR(text->Content()->centerX, area.x + area.w / 2, kTol);
    EXPECT_NEAR(text->Content()->centerY, area.y + area.h / 2, kTol);
}

// Five areas, three turns and three mirrors make 45 cases, which also covers a turn and a mirror
// together.
INSTANTIATE_TEST_SUITE_P(AreasTurnsMirrors, FitTableTest,
                         ::testing::Combine(::testing::ValuesIn(kAreas), ::testing::ValuesIn(kTurns),
                                            ::testing::ValuesIn(kMirrors)));

// Where the text lands, for a 200 x 100 picture at the panel's centre.
TEST_F(TextTest, FittedTextLandsInsideItsAreaAsTheBubbleIsTurnedOrMirrored)
{
    struct Row {
        float turn;
        QVector3D mirror;
        QVector3D expected;
    };
    // The area's centre is at 35 and 40 percent, which is 30 left of the picture's centre and, as
    // y points up in the panel, 10 above it. A quarter turn takes (-30, 10) to (-10, -30), and
    // mirroring x takes it to (30, 10).
    const Row rows[] = {{0, {1, 1, 1}, {-30, 10, 0}}, {90, {1, 1, 1}, {-10, -30, 0}}, {0, {-1, 1, 1}, {30, 10, 0}},
                        {0, {1, -1, 1}, {-30, -10, 0}}, {180, {1, 1, 1}, {30, -10, 0}}};
    OpenRow(1, [&](auto& frames) {
        frames[0]->assets->push_back(Placed(AddPicture({200, 100}), {}, 0, "bubble", {1, 1, 1}, 0, {200, 100}));
    });
    AssetItem* bubble = Picture(0, 0);
    // The rows share one bubble, so each sets both turn and mirror. Texts of earlier rows stay in
    // the panel, but the call returns only the new one.
    for (const Row& row : rows) {
        bubble->SetLocalRotation(QQuaternion::fromAxisAndAngle(0, 0, 1, row.turn));
        bubble->SetLocalScale(row.mirror);
        auto texts = Panel(0)->Content()->AddBubbleTexts(bubble, {Area(50, 40, 10, 20)});
        ASSERT_EQ(texts.size(), 1u);
        const QVector3D at = texts[0]->LocalPosition();
        EXPECT_NEAR(at.x(), row.expected.x(), kTol) << row.turn << " " << row.mirror.x() << row.mirror.y();
        EXPECT_NEAR(at.y(), row.expected.y(), kTol) << row.turn << " " << row.mirror.x() << row.mirror.y();
        // The box keeps its own width and height even at 90 degrees, since the turn is not worked
        // into the size.
        EXPECT_EQ(texts[0]->RectSize(), QSizeF(100, 40));
    }
}

// A text moved by hand inside its bubble rewrites its area in the next frame; the bubble's
// own moves, turns and mirrors carry the text with it in the frame they happen, scale positive.
TEST_F(TextTest, BubbleTextsFollowTheirPictureAndAMoveByHandRewritesTheArea)
{
    OpenRow(1, [&](auto& frames) {
        frames[0]->assets->push_back(Placed(AddPicture({200, 100}), {}, 0, "bubble", {1, 1, 1}, 0, {200, 100}));
    });
    AssetItem* bubble = Picture(0, 0);
    const auto texts = Panel(0)->Content()->AddBubbleTexts(bubble, {Area(50, 40, 10, 20), Area(30, 20, 60, 70)});
    ASSERT_EQ(texts.size(), 2u);
    Step();

    // Ten units to the right, from -30 to -20, are 5 percent of the picture's width: posX goes
    // from 10 to 15 and centerX from 35 to 40. The height, width and vertical place must not
    // change.
    texts[0]->SetLocalPosition({-20, 10, 0});
    Step();
    const TextArea& moved = *texts[0]->Content()->area;
    EXPECT_NEAR(moved.posX, 15, kTol);
    EXPECT_NEAR(texts[0]->Content()->centerX, 40, kTol);
    EXPECT_NEAR(moved.width, 50, kTol);
    EXPECT_NEAR(moved.height, 40, kTol);
    EXPECT_NEAR(moved.posY, 20, kTol);
    EXPECT_NEAR(texts[0]->Content()->centerY, 40, kTol);

    // Move, mirror and turn all fall into one frame, so the texts have to follow the combined
    // change and not just one part of it.
    bubble->SetLocalPosition({40, 30, 0});
    bubble->SetLocalScale({-1, 1, 1});
    bubble->SetLocalRotation(QQuaternion::fromAxisAndAngle(0, 0, 1, 37));
    Step();
    for (TextItem* t : texts) {
        EXPECT_EQ(t->LocalScale(), QVector3D(1, 1, 1));
        // Inside the turned, mirrored picture: its position taken back into the picture's frame
        // lies within the picture's rectangle, and its area is unchanged by the follow.
        const QVector3D local = bubble->LocalRotation().inverted().rotatedVector(t->LocalPosition() - bubble->LocalPosition());
        // The limits are half the picture's width of 200 and half its height of 100.
        EXPECT_LE(std::abs(local.x()), 100 + kTol);
        EXPECT_LE(std::abs(local.y()), 50 + kTol);
    }
    // The first text keeps the 15 from the move by hand, not its first value of 10. A follow that
    // was taken for a move by hand would have rewritten these areas.
    EXPECT_NEAR(texts[0]->Content()->area->posX, 15, kTol);
    EXPECT_NEAR(texts[1]->Content()->area->posX, 60, kTol);
    EXPECT_NEAR(texts[1]->Content()->area->posY, 70, kTol);
}

// ---- Deleting --------------------------------------------------------------------------------

TEST_F(TextTest, DeletingABubbleTakesItsTextsFirstAndDeletingATextLeavesThePicture)
{
    OpenRow(2, [&](auto& frames) {
        frames[0]->assets->push_back(Placed(AddPicture({200, 100}), {}, 0, "bubble", {1, 1, 1}, 0, {200, 100}));
        // A text in the other panel acts as a control: neither deletion may reach beyond its own
        // panel.
        frames[1]->texts->push_back(Words("elsewhere", 0, "other-panel"));
    });
    AssetItem* bubble = Picture(0, 0);
    auto texts = Panel(0)->Content()->AddBubbleTexts(bubble, {Area(50, 40, 10, 20), Area(30, 20, 60, 70)});
    texts[0]->Content()->text = QStringLiteral("kept style");
    texts[0]->ChangeColor(QColor(200, 0, 0));
    texts[0]->Delete();
    EXPECT_EQ(Panel(0)->Content()->Texts().size(), 1u);
    // The pointer can still be asked after Delete, as the text goes back to the pool.
    EXPECT_FALSE(texts[0]->IsActive());
    EXPECT_EQ(Panel(0)->Content()->AssetList().size(), 1u);
    EXPECT_EQ(Panel(1)->Content()->Texts().size(), 1u);
    // The preset is the deleted text's style, without its area.
    EXPECT_EQ(TextItem::Preset().fontcolor->GetColor(), QColor(200, 0, 0));
    EXPECT_EQ(TextItem::Preset().area, nullptr);
    // The bubble has to work with the text that is left, and the deleted one must be gone from its
    // linked items.
    bubble->MirrorX();
    EXPECT_EQ(bubble->LinkedItems().size(), 1u);

    // Both handlers write into one list, so it shows the order of the events: the remaining text
    // first, then its picture.
    std::vector<std::string> order;
    auto t = TextItem::OnTextDeleted.Subscribe([&](TextItem*) { order.push_back("text"); });
    auto a = AssetItem::OnAssetDeleted.Subscribe([&](AssetItem*) { order.push_back("picture"); });
    bubble->Delete();
    EXPECT_EQ(order, (std::vector<std::string>{"text", "picture"}));
    EXPECT_TRUE(Panel(0)->Content()->Texts().empty());
    EXPECT_TRUE(Panel(0)->Content()->AssetList().empty());
    EXPECT_EQ(Panel(1)->Content()->Texts().size(), 1u);
    // A bubble's deletion leaves the preset alone.
    EXPECT_EQ(TextItem::Preset().fontcolor->GetColor(), QColor(200, 0, 0));
}

// ---- The preset --------------------------------------------------------------------------------

TEST_F(TextTest, PresetCopiesTheStyleAndNothingOfThePlacementOrLinks)
{
    // The fields are filled with values that differ from a fresh record, so one that is wrongly
    // copied or wrongly left out shows up.
    TextData source;
    source.text = QStringLiteral("words");
    source.font = QStringLiteral("Bangers");
    source.fontSize = 44;
    source.depth = 3;
    source.bold = source.italic = source.emphasized = true;
    source.fontcolor = std::make_shared<Serialization::ColorData>(0.1f, 0.2f, 0.3f, 1.f);
    source.backgroundColor = std::make_shared<Serialization::ColorData>(1.f, 1.f, 0.f, 0.5f);
    source.itemId = QStringLiteral("id-1");
    source.linkedItemsIds = Serialization::ArrayOf<QString>{"x"};
    source.area = Area(10, 10, 10, 10);
    source.centerX = 15;
    source.centerY = 25;
    source.textAlign = TextItem::ALIGN_RIGHT;
    source.transform = std::make_shared<Serialization::TransformData>();
    TextItem::SetPreset(source);
    const TextData& p = TextItem::Preset();

    struct Rule {
        const char* field;
        bool same;
    };
    // The rules are evaluated while this table is built, before the preset changes again below.
    // The centre is copied although the area is not. The colours must be equal in value but
    // separate objects, or recolouring a text would also recolour the preset.
    const Rule rules[] = {
        {"font", p.font == source.font},
        {"fontSize", p.fontSize == 44},
        {"bold", p.bold},
        {"italic", p.italic},
        {"emphasized", p.emphasized},
        {"fontcolor value", p.fontcolor->GetColor() == source.fontcolor->GetColor()},
        {"backgroundColor value", p.backgroundColor->GetColor() == source.backgroundColor->GetColor()},
        {"textAlign", p.textAlign == TextItem::ALIGN_RIGHT},
        {"centerX", p.centerX == 15},
        {"centerY", p.centerY == 25},
        {"no text", p.text.isEmpty()},
        {"no depth", p.depth == 0},
        {"no itemId", p.itemId.isEmpty()},
        {"no follower ids", !p.linkedItemsIds},
        {"no area", !p.area},
        {"no transform", !p.transform},
        {"own colour records", p.fontcolor != source.fontcolor && p.backgroundColor != source.backgroundColor},
    };
    for (const Rule& rule : rules)
        EXPECT_TRUE(rule.same) << rule.field;

    // A size out of range never becomes the preset's.
    source.fontSize = 9000;
    TextItem::SetPreset(source);
    EXPECT_EQ(TextItem::Preset().fontSize, TextItem::MaxFontSize);
    // The reset has to replace everything set above, including the clamped size, with the starting
    // style.
    TextItem::ResetPreset();
    EXPECT_EQ(TextItem::Preset().font, QStringLiteral("Brushline"));
    EXPECT_EQ(TextItem::Preset().fontSize, 20);
    EXPECT_EQ(TextItem::Preset().textAlign, 1);
}

// Leaving a text after recolouring it makes its colour the next new text's.
TEST_F(TextTest, LeavingATextMakesItsStyleTheNextTexts)
{
    OpenRow(1, [&](auto& frames) {
        frames[0]->texts->push_back(Words("one", 0, "a"));
        frames[0]->texts->push_back(Words("two", 1, "b"));
    });
    TextItem* a = TextOf(0, 0);
    a->Select(true);
    a->ChangeColor(QColor(0, 0, 255));
    a->ChangeFont(TextFonts::Acme);
    a->ChangeAlignement(TextItem::ALIGN_LEFT);
    // Deselecting is what hands the style over; until then the changes belong to this text alone.
    a->Select(false);
    TextItem* b = TextOf(0, 1);
    b->Select(true);
    // This text stays selected, so its 31 must not reach the preset. That is why the new text
    // below has size 20, the size of the text that was left.
    b->ChangeFontSize(31);
    EXPECT_EQ(TextItem::Preset().fontcolor->GetColor(), QColor(0, 0, 255)); // b not left yet
    TextItem* fresh = Panel(0)->Content()->AddText(TextItem::NewFromPreset(), {}, {100, 40});
    EXPECT_EQ(fresh->GetColor(), QColor(0, 0, 255));
    EXPECT_EQ(fresh->GetFont(), int(TextFonts::Acme));
    EXPECT_EQ(fresh->GetAlignement(), int(TextItem::ALIGN_LEFT));
    EXPECT_EQ(fresh->GetFontSize(), 20);
}

// ---- Style, sizes, reuse ------------------------------------------------------------------------

TEST_F(TextTest, FontSizesAreClampedAtInputAndWhenRead)
{
    struct Row {
        int given, kept;
    };
    // Sizes are kept within 1 to 500. The two integer extremes would expose arithmetic that
    // overflows before the clamp.
    const Row rows[] = {{0, 1}, {-12, 1}, {1, 1}, {20, 20}, {500, 500}, {501, 500}, {INT32_MAX, 500}, {INT32_MIN, 1}};
    OpenRow(1, [&](auto& frames) { frames[0]->texts->push_back(Words("size")); });
    TextItem* text = TextOf(0, 0);
    for (const Row& row : rows) {
        // The stored size and the pixel size of the drawn font have to agree after each change.
        text->ChangeFontSize(row.given);
        EXPECT_EQ(text->GetFontSize(), row.kept) << row.given;
        EXPECT_EQ(text->Field()->font().pixelSize(), row.kept) << row.given;
    }
    // The same rows now arrive in a record instead of through ChangeFontSize. GetData has to
    // return the clamped size too, so that a saved page does not carry the bad value on.
    for (const Row& row : rows) {
        auto record = Words("read");
        record->fontSize = row.given;
        OpenRow(1, [&](auto& frames) { frames[0]->texts->push_back(record); });
        EXPECT_EQ(TextOf(0, 0)->GetFontSize(), row.kept) << row.given;
        EXPECT_EQ(TextOf(0, 0)->GetData()->fontSize, row.kept) << row.given;
    }
}

TEST_F(TextTest, UndefinedFontsAndAlignmentsAreIgnoredAndUnknownNamesDrawWithTheFirstFace)
{
    OpenRow(1, [&](auto& frames) {
        auto odd = Words("odd");
        odd->font = QStringLiteral("Comic Sans");
        // No alignment has the value 17. It is drawn centred, while the record keeps the number,
        // just as it keeps the unknown font name.
        odd->textAlign = 17;
        frames[0]->texts->push_back(odd);
    });
    TextItem* text = TextOf(0, 0);
    EXPECT_EQ(text->GetFont(), int(TextFonts::Rubik));
    EXPECT_EQ(text->Field()->font().family(), TextFonts::Family(TextFonts::Rubik));
    EXPECT_EQ(text->Field()->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(text->GetData()->font, QStringLiteral("Comic Sans")); // the record keeps its name
    // An undefined value is ignored rather than replaced by a default, so the odd font name and
    // the 17 are still there afterwards.
    for (int bad : {-1, 10, 99}) {
        text->ChangeFont(bad);
        text->ChangeAlignement(bad);
    }
    EXPECT_EQ(text->Content()->font, QStringLiteral("Comic Sans"));
    EXPECT_EQ(text->GetAlignement(), 17);
    // A valid choice does replace both, in the record and in the drawn field.
    text->ChangeFont(TextFonts::Brushline);
    text->ChangeAlignement(TextItem::ALIGN_JUSTIFY);
    EXPECT_EQ(text->Content()->font, QStringLiteral("Brushline"));
    EXPECT_EQ(text->Field()->font().family(), TextFonts::Family(TextFonts::Brushline));
    EXPECT_EQ(text->Field()->document()->defaultTextOption().alignment(), Qt::AlignJustify);
}

// A text handed out again by the pool starts from its new record and the defaults only.
TEST_F(TextTest, AReusedTextCarriesNothingOfItsPreviousUse)
{
    OpenRow(1, [&](auto& frames) {
        frames[0]->assets->push_back(Placed(AddPicture({200, 100}), {}, 0, "bubble", {1, 1, 1}, 0, {200, 100}));
    });
    auto texts = Panel(0)->Content()->AddBubbleTexts(Picture(0, 0), {Area(50, 40, 10, 20)});
    TextItem* used = texts[0];
    // These changes mark the first use, so that anything left over can be recognised in the
    // second.
    used->ChangeColor(Qt::red);
    used->ChangeBackgroundColor(Qt::yellow);
    used->ChangeAlignement(TextItem::ALIGN_RIGHT);
    used->ToggleBold(true);
    Step();
    // The link has to exist here, or finding none after the reuse would prove nothing.
    ASSERT_EQ(used->LinkedItem(), Picture(0, 0));

    // A new record comes with colours, so they are removed here. The text then has to use its own
    // defaults: black words, a fully transparent background and, for the undefined 42, centred
    // lines.
    auto bare = std::make_shared<TextData>();
    bare->fontcolor.reset();
    bare->backgroundColor.reset();
    bare->textAlign = 42;
    OpenRow(1, [&](auto& frames) { frames[0]->texts->push_back(bare); });
    TextItem* again = TextOf(0, 0);
    // The checks below mean something only if the pool returned the same object; a newly made one
    // would pass them anyway.
    ASSERT_EQ(again, used);
    EXPECT_EQ(again->LinkedItem(), nullptr);
    EXPECT_TRUE(again->LinkedItems().empty());
    EXPECT_TRUE(again->PreviousTransforms().empty());
    EXPECT_EQ(again->Field()->defaultTextColor(), QColor(Qt::black));
    EXPECT_EQ(again->GetBackgroundColor().alpha(), 0);
    EXPECT_EQ(again->Field()->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    EXPECT_FALSE(again->Field()->font().bold());
    // Both names point to the same item. As long as it has content the comparison is with an empty
    // string, so a record without an id must have been given one.
    EXPECT_NE(again->ItemId(), used->Content() ? QString() : QStringLiteral("-"));
    EXPECT_FALSE(again->GetData()->linkedItemsIds);
}

// What a text holds goes to the page file and comes back the same.
TEST_F(TextTest, StyleAndWordsSurviveThePageFile)
{
    // Tags, an entity and a line break would change if the words were read as markup anywhere on
    // the way to the file and back.
    const QString words = QStringLiteral("Bonjour « é » <b>not bold</b> &amp;\nsecond line");
    auto page = OpenRow(1, [&](auto& frames) { frames[0]->texts->push_back(Words(words, 0, "t")); });
    TextItem* text = TextOf(0, 0);
    EXPECT_EQ(text->Text(), words);
    text->ChangeFont(TextFonts::Permanent_Marker);
    text->ChangeFontSize(33);
    text->ToggleBold(true);
    text->ToggleItalic(true);
    text->ToggleEmphasized(true);
    text->ChangeAlignement(TextItem::ALIGN_RIGHT);
    text->ChangeColor(QColor(10, 200, 30, 255));
    text->ChangeBackgroundColor(QColor(250, 250, 200, 128));
    text->SetLocalPosition({12, -7, 0});
    // Collected from the live items, so the changes made above are in it.
    const auto written = editor->Renderer()->GetPageData();
    const QString path = DataPath() + QStringLiteral("/texts.vexo");
    ASSERT_TRUE(Serialization::SerialisationManager::SaveBinary(path, *written));
    // Loading into a new page object keeps values still held in memory from making the test pass.
    auto reread = std::make_shared<PageData>();
    ASSERT_TRUE(Serialization::SerialisationManager::LoadBinary(path, *reread));
    editor->SelectPage(reread);
    TextItem* back = TextOf(0, 0);
    EXPECT_EQ(back->Text(), words);
    EXPECT_EQ(back->GetFont(), int(TextFonts::Permanent_Marker));
    EXPECT_EQ(back->GetFontSize(), 33);
    EXPECT_TRUE(back->GetBold() && back->GetItalic() && back->GetEmphasized());
    // An emphasized text is drawn underlined.
    EXPECT_TRUE(back->Field()->font().underline());
    EXPECT_EQ(back->GetAlignement(), int(TextItem::ALIGN_RIGHT));
    EXPECT_EQ(back->GetColor(), QColor(10, 200, 30, 255));
    // The alpha of 128 shows that a half transparent background is neither dropped nor rounded to
    // another step.
    EXPECT_EQ(back->GetBackgroundColor(), QColor(250, 250, 200, 128));
    EXPECT_EQ(back->LocalPosition(), QVector3D(12, -7, 0));
    EXPECT_EQ(back->ItemId(), QStringLiteral("t"));
}

// ---- Editing with the keyboard -------------------------------------------------------------------

TEST_F(TextTest, EditingHoldsTheArrowsConfirmAndDeleteAndEndsWithOneUndoStep)
{
    using A = InputManager::InputAction;
    const A held[] = {A::MoveLeft, A::MoveDown, A::MoveUp, A::MoveRight, A::Confirm, A::Delete};
    int deletes = 0;
    // Stands in for the page's own delete action. It is subscribed before the edit starts, so the
    // edit's handler lies on top of it.
    auto pageDelete = InputManager::Subscribe([&] { ++deletes; }, A::Delete);
    OpenRow(1, [&](auto& frames) { frames[0]->texts->push_back(Words("")); });
    TextItem* text = TextOf(0, 0);
    const std::size_t undos = ring->UndoCount();

    // Without a touch point the selection still starts the edit.
    text->HandleSelectionAt(std::nullopt);
    ASSERT_TRUE(text->IsEditing());
    text->BeginEdit(); // already editing: nothing more pushed
    // Delete counts two, the handler from above and the edit's; the other actions have the edit's
    // alone. A second BeginEdit that subscribed again would raise these counts.
    for (A a : held)
        EXPECT_EQ(input->StackSize(a), a == A::Delete ? 2u : 1u);
    // Only the topmost handler runs. The edit holds Delete, so the page's action stays silent and
    // the text is not removed.
    input->CallAction(A::Delete);
    EXPECT_EQ(deletes, 0);
    EXPECT_TRUE(text->IsActive());
    text->Field()->InsertPlainText(QStringLiteral("Salut"));
    text->EndEdit();
    EXPECT_FALSE(text->IsEditing());
    for (A a : held)
        EXPECT_EQ(input->StackSize(a), a == A::Delete ? 1u : 0u);
    // The whole edit is one step, pushed by EndEdit.
    EXPECT_EQ(ring->UndoCount(), undos + 1);
    EXPECT_EQ(text->Content()->text, QStringLiteral("Salut"));
    // With the edit's handler gone, Delete reaches the one underneath again.
    input->CallAction(A::Delete);
    EXPECT_EQ(deletes, 1);

    // An edit that changed nothing is no step.
    text->HandleSelectionAt(std::nullopt);
    text->EndEdit();
    EXPECT_EQ(ring->UndoCount(), undos + 1);
    // The handler refers to the local counter, so it has to come off before the test returns.
    InputManager::UnSubscribe(pageDelete);
}

// Pooled or deleted mid-edit: the handlers go, no step is pushed.
TEST_F(TextTest, ATextLeavingItsPanelWhileEditedEndsTheEditWithoutAStep)
{
    using A = InputManager::InputAction;
    // Way 0 deletes the text, way 1 clears its panel and way 2 opens another page.
    for (int way = 0; way < 3; ++way) {
        OpenRow(1, [&](auto& frames) { frames[0]->texts->push_back(Words("abc")); });
        TextItem* text = TextOf(0, 0);
        text->HandleSelectionAt(std::nullopt);
        text->Field()->InsertPlainText(QStringLiteral("def"));
        // Counted after typing, so a step pushed for the unfinished edit would show.
        const std::size_t undos = ring->UndoCount();
        if (way == 0)
            text->Delete();
        else if (way == 1)
            Panel(0)->Content()->ClearContent();
        else
            editor->SelectPage(EditorWorkspace::RowsPage({1}));
        EXPECT_FALSE(text->IsEditing()) << way;
        EXPECT_FALSE(text->IsActive()) << way;
        // This test has no handler of its own, so the stacks must be empty, Delete included.
        for (A a : {A::MoveLeft, A::MoveDown, A::MoveUp, A::MoveRight, A::Confirm, A::Delete})
            EXPECT_EQ(input->StackSize(a), 0u) << way;
        EXPECT_LE(ring->UndoCount(), undos + (way == 2 ? 1 : 0)) << way; // a page switch keeps its own base
    }
}

// Ctrl+Z typed during an edit first ends the edit (its step), then undoes it; Ctrl+Y redoes it.
TEST_F(TextTest, UndoTypedDuringAnEditCommitsItThenUndoesIt)
{
    OpenRow(1, [&](auto& frames) { frames[0]->texts->push_back(Words("", 0, "t")); });
    // Has to follow OpenRow, since it takes the scene from the first panel, and come before the
    // edit asks for the focus.
    ActivateScene();
    TextItem* text = TextOf(0, 0);
    text->HandleSelectionAt(std::nullopt);
    // Keys sent to the scene go to its focus item, so without this the typing below would reach no
    // text.
    ASSERT_EQ(Panel(0)->scene()->focusItem(), text->Field());
    QGraphicsScene* scene = Panel(0)->scene();
    for (QChar c : QStringLiteral("Bonjour « é »")) {
        // Key code 0 with only the text set: the field has to accept characters such as « and é by
        // what they say, not by their key.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(scene, &press);
    }
    ASSERT_EQ(text->Text(), QStringLiteral("Bonjour « é »"));
    const std::size_t undos = ring->UndoCount();
    QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendEvent(scene, &undo);
    EXPECT_FALSE(text->IsEditing());
    // Ending the edit adds one step and the undo takes one away. The empty text below and the redo
    // show that both took place.
    EXPECT_EQ(ring->UndoCount(), undos); // pushed, then undone
    ASSERT_EQ(Panel(0)->Content()->Texts().size(), 1u);
    EXPECT_EQ(TextOf(0, 0)->Text(), QString());
    ASSERT_TRUE(ActionStack::Redo());
    EXPECT_EQ(TextOf(0, 0)->Text(), QStringLiteral("Bonjour « é »"));
    using A = InputManager::InputAction;
    for (A a : {A::MoveLeft, A::Confirm, A::Delete})
        EXPECT_EQ(input->StackSize(a), 0u);
}

// ---- Plain text ---------------------------------------------------------------------------------

TEST_F(TextTest, PastedMarkupStaysPlainText)
{
    OpenRow(1, [&](auto& frames) { frames[0]->texts->push_back(Words("x")); });
    ActivateScene();
    TextItem* text = TextOf(0, 0);
    text->HandleSelectionAt(std::nullopt);
    auto* mime = new QMimeData();
    // Both formats carry the same markup. A field that accepted rich text would insert only the
    // word Big as a heading.
    mime->setHtml(QStringLiteral("<h1 style='color:red'>Big</h1>"));
    mime->setText(QStringLiteral("<h1 style='color:red'>Big</h1>"));
    // The clipboard takes ownership of the data, so the test does not delete it.
    QGuiApplication::clipboard()->setMimeData(mime);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(Panel(0)->scene(), &paste);
    // The paste lands after the x, so the cursor was at the end of the text.
    EXPECT_EQ(text->Text(), QStringLiteral("x<h1 style='color:red'>Big</h1>"));
    EXPECT_EQ(text->Field()->document()->blockCount(), 1);
    text->EndEdit();
    EXPECT_EQ(text->GetData()->text, QStringLiteral("x<h1 style='color:red'>Big</h1>"));
}

// ---- Where a tap goes into the text ---------------------------------------------------------------

TEST_F(TextTest, ATapGoesIntoTheTextOnlyOnItsDrawnWords)
{
    struct Row {
        int align;
        bool leftHits, centreHits, rightHits;
    };
    // A short word in a wide box: only the side it is drawn on is on the words.
    const Row rows[] = {{TextItem::ALIGN_LEFT, true, false, false},
                        {TextItem::ALIGN_CENTER, false, true, false},
                        {TextItem::ALIGN_RIGHT, false, false, true}};
    OpenRow(1, [&](auto& frames) {
        auto t = Words("Hi");
        // The box runs from -200 to 200 around its centre, so the touches at -190 and 190 lie
        // inside it but away from a short word drawn elsewhere.
        t->transform->dimension = std::make_shared<Serialization::Vector2Data>(400.f, 60.f);
        frames[0]->texts->push_back(t);
    });
    TextItem* text = TextOf(0, 0);
    std::optional<QPointF> touch;
    // The hook is static and its function refers to the local touch. Clearing it on every way out
    // keeps it from outliving that variable.
    RestoreOnExit restore([] { TextItem::firstTouch = {}; });
    TextItem::firstTouch = [&] { return touch; };
    // Touches are given in scene coordinates, so the points are converted from the text's own.
    auto at = [&](qreal x) { return text->mapToScene(QPointF(x, 0)); };
    for (const Row& row : rows) {
        text->ChangeAlignement(row.align);
        touch = at(-190);
        EXPECT_EQ(text->IsHandlingSelection(), row.leftHits) << row.align;
        touch = at(0);
        EXPECT_EQ(text->IsHandlingSelection(), row.centreHits) << row.align;
        touch = at(190);
        EXPECT_EQ(text->IsHandlingSelection(), row.rightHits) << row.align;
        // Far above or below the box, where no alignment may count as a hit.
        touch = at(0) + QPointF(0, 1000);
        EXPECT_FALSE(text->IsHandlingSelection()) << row.align;
    }
    // With no touch at all, a text that has words does not take the tap.
    touch.reset();
    EXPECT_FALSE(text->IsHandlingSelection());
    // Blank text takes the tap wherever it lands.
    text->Field()->setPlainText(QStringLiteral("  \n "));
    // The touch is still unset here, so the answer comes from the text being only spaces and a
    // line break. An empty-looking text has no drawn words that could be hit.
    EXPECT_TRUE(text->IsHandlingSelection());
}

} // namespace
} // namespace VEXO::Testing
