// Binary page files and picture indexes: writing and reading a page of 12 panels with 10
// pictures and 4 texts each, and an index of 5,000 pictures. Fixed sizes and contents.
#include "core/records/AssetSourceData.h"
#include "core/records/Dictionary.h"
#include "core/records/PageData.h"
#include "core/serialization/BinaryFormatter.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace VEXO::Serialization;

namespace {

using Index = Dictionary<QUuid, std::shared_ptr<AssetSourceData>>;

// Random-looking ids from a fixed seed, like the version-4 GUIDs of real files.
QUuid Id(int group, int n)
{
    std::mt19937 rng(quint32(group) * 1000003u + quint32(n));
    auto b = [&] { return uchar(rng()); };
    return QUuid(uint(rng()), ushort(rng()), ushort((rng() & 0x0fff) | 0x4000), b(), b(), b(), b(), b(), b(), b(), b());
}

std::shared_ptr<TransformData> Transform(float x)
{
    auto t = std::make_shared<TransformData>();
    t->position = std::make_shared<Vector3Data>(x, -x, 0.f);
    t->rotation = std::make_shared<QuaternionData>(0.f, 0.f, 0.f, 1.f);
    t->scale = std::make_shared<Vector3Data>(1.f, 1.f, 1.f);
    t->dimension = std::make_shared<Vector2Data>(200.f, 150.f);
    return t;
}

PageData MakePage()
{
    PageData page;
    page.id = Id(1, 0);
    page.pageColor = std::make_shared<ColorData>(1.f, 1.f, 1.f, 1.f);
    page.width = 2480;
    page.height = 3508;
    page.frames.emplace();
    for (int f = 0; f < 12; ++f) {
        auto frame = std::make_shared<FrameData>();
        frame->frameNumber = f + 1;
        frame->nodeId = Id(2, f);
        for (int a = 0; a < 10; ++a) {
            auto asset = std::make_shared<AssetData>();
            asset->sourceId = Id(3, f * 10 + a);
            asset->itemId = QUuid(Id(4, f * 10 + a)).toString(QUuid::WithoutBraces);
            asset->depth = a;
            asset->transform = Transform(float(a));
            if (a % 3 == 0)
                asset->linkedItemsIds = ArrayOf<QString>{QStringLiteral("text-%1").arg(f)};
            frame->assets->push_back(asset);
        }
        for (int t = 0; t < 2; ++t) { // a text and its style copy, sharing colours
            auto text = std::make_shared<TextData>();
            text->text = QStringLiteral("Panel %1, bubble %2: Lorem ipsum dolor sit amet.").arg(f).arg(t);
            text->itemId = QStringLiteral("text-%1-%2").arg(f).arg(t);
            text->area = std::make_shared<TextArea>();
            text->transform = Transform(float(t));
            frame->texts->push_back(text);
            auto copy = std::make_shared<TextData>(TextData::CopyStyle(*text));
            copy->text = QStringLiteral("Answer %1").arg(t);
            copy->transform = Transform(float(t + 1));
            frame->texts->push_back(copy);
        }
        page.frames->push_back(frame);
    }
    return page;
}

Index MakeIndex()
{
    Index index;
    for (int i = 0; i < 5000; ++i) {
        auto a = std::make_shared<AssetSourceData>();
        a->id = Id(5, i);
        a->sourceAdress = QStringLiteral("Corpus %1/Highres/picture %2.png").arg(i / 100).arg(i);
        a->thumbnailAdress = QStringLiteral("Corpus %1/Thumbnails/picture %2.png").arg(i / 100).arg(i);
        a->title = QStringLiteral("Picture %1").arg(i);
        a->author = QStringLiteral("Author %1").arg(i % 37);
        if (i % 10 == 0) {
            a->bubbleData = std::make_shared<BubbleSourceData>();
            a->bubbleData->fields = std::vector{std::make_shared<TextArea>(), std::make_shared<TextArea>()};
        }
        index.Add(a->id, a);
    }
    return index;
}

template <class T>
void Write(benchmark::State& state, const T& value)
{
    QByteArray bytes;
    for (auto _ : state) {
        if (!BinaryFormatter::Serialize(value, bytes))
            state.SkipWithError("write failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = double(bytes.size());
}

template <class T>
void Read(benchmark::State& state, const T& value)
{
    QByteArray bytes;
    BinaryFormatter::Serialize(value, bytes);
    for (auto _ : state) {
        T read;
        if (!BinaryFormatter::Deserialize(bytes, read))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(&read);
    }
    state.counters["bytes"] = double(bytes.size());
}

void BM_WritePage(benchmark::State& state) { Write(state, MakePage()); }
void BM_ReadPage(benchmark::State& state) { Read(state, MakePage()); }
void BM_WriteIndex5000(benchmark::State& state) { Write(state, MakeIndex()); }
void BM_ReadIndex5000(benchmark::State& state) { Read(state, MakeIndex()); }

} // namespace

BENCHMARK(BM_WritePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteIndex5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIndex5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
