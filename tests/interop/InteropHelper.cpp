// Writes the sample page, picture index and XML records, and prints the canonical text of any
// such file, for the interoperability test against Mono (run_interop.sh). The samples must
// match those of cs/Interop.cs field for field.
#include "InteropDump.h"
#include "InteropXml.h"

#include "core/records/AssetSourceData.h"
#include "core/records/PageData.h"
#include "core/serialization/BinaryFormatter.h"
#include "core/serialization/SerialisationManager.h"

#include "layout/graph/PageGraph.h"

#include <QCoreApplication>

#include <cstdio>

using namespace VEXO;
using namespace VEXO::Serialization;

namespace {

using Index = Dictionary<QUuid, std::shared_ptr<AssetSourceData>>;

// QUuid::fromString answers a null id for malformed text without any error, so the patterns below
// must fill up to exactly 12 digits in the last group.
QUuid Id(const QString& text) { return QUuid::fromString(text); }

std::shared_ptr<ColorData> Color(float r, float g, float b, float a) { return std::make_shared<ColorData>(r, g, b, a); }

// Without `full` only the position is set, and the other three members stay as TransformData
// creates them, so the sample page holds both kinds of transform.
std::shared_ptr<TransformData> Transform(float x, float y, bool full)
{
    auto t = std::make_shared<TransformData>();
    t->position = std::make_shared<Vector3Data>(x, y, 0.f);
    if (full) {
        t->rotation = std::make_shared<QuaternionData>(0.f, 0.f, 0.f, 1.f);
        t->scale = std::make_shared<Vector3Data>(1.f, 1.f, 1.f);
        t->dimension = std::make_shared<Vector2Data>(120.f, 80.f);
    }
    return t;
}

// Builds two frames that differ in a few values, so that swapped or mixed-up members show in the
// dump. Each frame holds two assets and two texts. Changing a value here calls for the same change
// on the C# side.
PageData SamplePage()
{
    PageData page;
    page.id = Id("5f0c3c2e-8f55-4a51-9d0e-1b2c3d4e5f60");
    page.pageColor = Color(1.f, 1.f, 0.5f, 1.f);
    page.pageNumber = 3;
    page.height = 1000.5f;
    page.width = 707.25f;
    page.gutterWidth = 12;
    page.frames.emplace();
    for (int i = 0; i < 2; ++i) {
        auto frame = std::make_shared<FrameData>();
        frame->backgroundColor = Color(1.f, 1.f, 1.f, 1.f);
        frame->borderColor = Color(0.f, 0.f, 0.f, 1.f);
        frame->borderWidth = 2 + i;
        frame->paddingLeft = i;
        frame->paddingRight = 2;
        frame->paddingBottom = 3;
        frame->paddingTop = 4;
        frame->assets.emplace();
        for (int a = 0; a < 2; ++a) {
            auto asset = std::make_shared<AssetData>();
            // The two digits are frame and asset: i = 1, a = 0 gives an id ending in 10.
            asset->sourceId = Id(QStringLiteral("10000000-0000-0000-0000-0000000000%1%2").arg(i).arg(a));
            // Only the second asset of a frame has a group and links, which leaves the first one
            // with both members unset. Its link names the frame's text, and that text links back
            // to it further down.
            if (a == 1) {
                asset->groupId = Id(QStringLiteral("30000000-0000-0000-0000-00000000000%1").arg(i));
                asset->linkedItemsIds = ArrayOf<QString>{QStringLiteral("text-%1").arg(i)};
            }
            // For i = 1, a = 1 the position is (11, -11), so every asset has a position of its own
            // and the signs of x and y are told apart.
            asset->transform = Transform(float(10 * i + a), float(-(10 * i + a)), true);
            asset->depth = a;
            asset->itemId = QStringLiteral("asset-%1-%2").arg(i).arg(a);
            frame->assets->push_back(asset);
        }
        auto text = std::make_shared<TextData>();
        // Non-ASCII letters, a newline and quotes in one string put the text encoding and the
        // dump's escaping to use.
        text->text = QStringLiteral("Bonjour « %1 » é\n\"q\"").arg(i);
        text->font = QStringLiteral("Brushline");
        text->fontSize = 20;
        text->depth = 2;
        text->bold = true;
        text->italic = i == 1;
        text->fontcolor = Color(0.2f, 0.3f, 0.4f, 1.f);
        text->backgroundColor = Color(0.f, 0.f, 0.f, 0.f);
        text->itemId = QStringLiteral("text-%1").arg(i);
        text->linkedItemsIds = ArrayOf<QString>{QStringLiteral("asset-%1-1").arg(i)};
        text->area = std::make_shared<TextArea>();
        text->area->width = 50;
        text->area->height = 25;
        text->area->posX = 10;
        text->area->posY = 20;
        // The centre agrees with the area set above: 10 + 50 / 2 = 35 and 20 + 25 / 2 = 32.5.
        text->centerX = 35;
        text->centerY = 32.5f;
        text->textAlign = 1;
        text->transform = Transform(5.f, 6.f, false);
        // Made only after the text is filled in, since CopyStyle works from the values it has at
        // this point. Depth and item id are then set on the copy.
        auto copy = std::make_shared<TextData>(TextData::CopyStyle(*text));
        copy->depth = 3;
        copy->itemId = QStringLiteral("copy-%1").arg(i);
        frame->texts = std::vector{text, copy};
        // Both frames get a list, but only frame 0 puts a group in it. Frame 1 covers a list that
        // is present and empty. The group's id is the one that the second asset of frame 0
        // carries.
        frame->groups.emplace();
        if (i == 0) {
            auto group = std::make_shared<GroupData>();
            group->groupId = Id("30000000-0000-0000-0000-000000000000");
            group->Transform() = Transform(1.f, 1.f, false);
            group->depth = 7;
            frame->groups->push_back(group);
        }
        frame->frameNumber = i + 1;
        frame->nodeId = Id(QStringLiteral("00000000-0000-0000-0000-00000000000%1").arg(i + 1));
        page.frames->push_back(frame);
    }
    page.marginLeft = 1;
    page.marginRight = 2;
    page.marginTop = 3;
    page.marginBottom = 4;
    return page;
}

// The sample page with a split tree of three levels, made by the editor's own operations: a top
// row of A beside (B over C), and D below.
PageData GraphPage()
{
    using namespace VEXO::Editor::Graph;
    // Has to be done before the page reaches the serializer, which happens in WriteFile once this
    // function has returned.
    PageGraph::RegisterBinaryMapping();
    PageData page = SamplePage();
    auto graph = std::make_shared<PageGraph>();
    CaseNode* a = graph->CreateFullSizeCase({600, 800});
    graph->Init(a);
    // The order of the splits makes the shape. Cutting D off first gives it the full width; A is
    // then divided side by side, and only its new neighbour B is cut again. In each case element 0
    // is the new node, while the node that was split stays in the tree.
    CaseNode* d = a->SplitV(2)[0];
    CaseNode* b = a->SplitH(2)[0];
    CaseNode* c = b->SplitV(2)[0];
    graph->root->DrawLabel(0, 0);
    int k = 0;
    // Gives the leaves 0.25, 0.5, 0.75 and 1 in the order a, b, c, d. All four are exact as
    // floats, so the bit patterns can be compared.
    for (CaseNode* leaf : {a, b, c, d})
        leaf->lRatio = 0.25f * float(++k);
    page.graph = graph;
    return page;
}

// Three entries with different members filled: entry 0 has the flag and one text area, entry 1 a
// thumbnail but no bubble, entry 2 three text areas, an author and a link.
Index SampleIndex()
{
    Index index;
    for (int k = 0; k < 3; ++k) {
        auto a = std::make_shared<AssetSourceData>();
        a->id = Id(QStringLiteral("20000000-0000-0000-0000-00000000000%1").arg(k));
        a->sourceAdress = QStringLiteral("picture %1.png").arg(k);
        if (k == 1)
            a->thumbnailAdress = QStringLiteral("Thumbnails/1.png");
        a->isLorvane = k == 0;
        a->title = QStringLiteral("Title %1").arg(k);
        if (k != 1) {
            a->bubbleData = std::make_shared<BubbleSourceData>();
            a->bubbleData->fields.emplace();
            // Runs k + 1 times, so entry 2 gets areas of width 10, 11 and 12, which shows whether
            // the list keeps its order.
            for (int j = 0; j <= k; ++j) {
                auto area = std::make_shared<TextArea>();
                area->width = 10.f + j;
                area->height = 20;
                area->posX = 5;
                area->posY = 7.5f;
                a->bubbleData->fields->push_back(area);
            }
        }
        a->author = k == 2 ? QStringLiteral("Ann") : QStringLiteral("");
        a->arklink = k == 2 ? QStringLiteral("ark:/1/2") : QStringLiteral("");
        index.Add(a->id, a);
    }
    return index;
}


// The caller picks the record type from the command. After a failed load nothing goes to stdout,
// so a partly filled value is never printed as if it were a result.
template <class T>
int DumpFile(const QString& path)
{
    T value{};
    const Result r = SerialisationManager::LoadBinary(path, value);
    if (!r) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(path), qPrintable(r.detail));
        return 1;
    }
    std::fputs(Interop::Dump(value).toUtf8().constData(), stdout);
    return 0;
}

template <class T>
int WriteFile(const QString& path, const T& value)
{
    const Result r = SerialisationManager::SaveBinary(path, value);
    if (!r) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(r.detail));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The XML commands take a record kind as well, which makes four arguments with the program
    // name. They must be tested before the check for three below, which would turn them away.
    if (args.size() == 4 && (args[1] == "write-xml" || args[1] == "dump-xml" || args[1] == "dump-xml-strict"))
        return Interop::RunXml(args[1], args[2], args[3]);
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s write-page|write-graph-page|write-index|dump-page|dump-index <file>\n"
                             "       %s write-xml|dump-xml|dump-xml-strict project|script|profile|character|cluster <file>\n",
                     argv[0], argv[0]);
        return 2;
    }
    const QString& command = args[1];
    const QString& path = args[2];
    if (command == "write-page")
        return WriteFile(path, SamplePage());
    if (command == "write-graph-page")
        return WriteFile(path, GraphPage());
    if (command == "write-index")
        return WriteFile(path, SampleIndex());
    if (command == "dump-page")
        return DumpFile<PageData>(path);
    if (command == "dump-index")
        return DumpFile<Index>(path);
    // Exit code 2 stands for a wrong call, 1 for a file that could not be read or written.
    std::fprintf(stderr, "unknown command %s\n", qPrintable(command));
    return 2;
}
