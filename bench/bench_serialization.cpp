// Binary page files and picture indexes: writing and reading a page of 12 panels with 10
// pictures and 4 texts each over a 23-node split tree, and an index of 5,000 pictures. Fixed
// sizes and contents.
//
// First compares with the reference formatter in the same run: the graphs are written to files,
// a small C# program (bench/cs, built with mcs against the record classes of tests/interop/cs)
// loads them in Mono and times its BinaryFormatter on them, then the same batches run here, the
// two sides in turn on one processor. It prints Mono's time, ours and the ratio for each; then
// the google-benchmark cases run (pass --benchmark_filter=none to skip them, --no-mono to skip
// the comparison). For profilers, --repeat=OPERATION:N runs one operation (page_write,
// page_read, index_write, index_read) N times and nothing else, e.g. under callgrind with
// --toggle-collect='*BinaryFormatter::*'.
#include "core/records/AssetSourceData.h"
#include "core/records/Dictionary.h"
#include "core/records/PageData.h"
#include "core/serialization/BinaryFormatter.h"
#include "layout/graph/CaseNode.h"
#include "layout/graph/PageGraph.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sched.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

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

// A split tree of 12 cases: each split halves the oldest case, across the direction of its parent,
// so every split adds a split node (12 leaves + 11 splits + the root).
std::shared_ptr<VEXO::Editor::Graph::PageGraph> MakeGraph(std::vector<QUuid>& caseIds)
{
    using namespace VEXO::Editor::Graph;
    PageGraph::RegisterBinaryMapping();
    auto graph = std::make_shared<PageGraph>();
    CaseNode* first = graph->CreateFullSizeCase({2480, 3508});
    graph->Init(first);
    std::vector<std::pair<CaseNode*, bool>> leaves = {{first, false}};
    for (std::size_t next = 0; leaves.size() < 12; ++next) {
        auto [leaf, vertical] = leaves[next];
        CaseNode* added = (vertical ? leaf->SplitH(2) : leaf->SplitV(2)).at(0);
        leaves[next].second = !vertical;
        leaves.push_back({added, !vertical});
    }
    for (auto& [leaf, vertical] : leaves)
        caseIds.push_back(leaf->caseId);
    return graph;
}

int CountNodes(const VEXO::Editor::Graph::GraphNode* node)
{
    int n = 1;
    for (const auto* child : node->children)
        n += CountNodes(child);
    return n;
}

PageData MakePage()
{
    PageData page;
    std::vector<QUuid> caseIds;
    page.graph = MakeGraph(caseIds);
    page.id = Id(1, 0);
    page.pageColor = std::make_shared<ColorData>(1.f, 1.f, 1.f, 1.f);
    page.width = 2480;
    page.height = 3508;
    page.frames.emplace();
    for (int f = 0; f < 12; ++f) {
        auto frame = std::make_shared<FrameData>();
        frame->frameNumber = f + 1;
        frame->nodeId = caseIds.at(std::size_t(f));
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

// ---- the comparison with Mono

constexpr int kPageBatch = 200;
constexpr int kIndexBatch = 5;
constexpr int kRounds = 15;

double CpuMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Processor time of the process per call over one batch, in microseconds.
double Batch(const std::function<void()>& op, int calls)
{
    const double start = CpuMicroseconds();
    for (int i = 0; i < calls; ++i)
        op();
    return (CpuMicroseconds() - start) / calls;
}

bool WriteBinary(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The C# side, built with mcs and kept running; it times one batch per request.
class MonoSide {
public:
    bool Start(const QString& work, const QString& page, const QString& index)
    {
        const QString mcs = QStandardPaths::findExecutable(QStringLiteral("mcs"));
        const QString mono = QStandardPaths::findExecutable(QStringLiteral("mono"));
        if (mcs.isEmpty() || mono.isEmpty()) {
            std::fprintf(stderr, "Mono comparison skipped: needs mcs and mono (Debian mono-mcs, mono-runtime)\n");
            return false;
        }
        const QString source = QStringLiteral(VEXO_SOURCE_DATA_DIR "/..");
        // The output name makes the assembly "VEXO", the library the files name.
        const QString exe = work + QStringLiteral("/VEXO.exe");
        QProcess build;
        build.setProcessChannelMode(QProcess::MergedChannels);
        build.start(mcs, {QStringLiteral("-nologo"), QStringLiteral("-warn:0"), QStringLiteral("-optimize+"),
                          QStringLiteral("-out:") + exe, QStringLiteral("-r:System.Runtime.Serialization.dll"),
                          source + QStringLiteral("/bench/cs/BenchMono.cs"),
                          source + QStringLiteral("/tests/interop/cs/Records.cs"),
                          source + QStringLiteral("/tests/interop/cs/Graph.cs")});
        if (!build.waitForFinished(120000) || build.exitCode() != 0) {
            std::fprintf(stderr, "mcs failed:\n%s\n", build.readAll().constData());
            return false;
        }
        process_.start(mono, {exe, page, index});
        return ReadLine() == "ready";
    }
    double Time(const char* op, int calls)
    {
        process_.write(QByteArray(op) + ' ' + QByteArray::number(calls) + '\n');
        bool ok = false;
        const double us = ReadLine().toDouble(&ok);
        return ok ? us : -1;
    }
    ~MonoSide()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000))
            process_.kill();
    }

private:
    QByteArray ReadLine()
    {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(600000)) {
                std::fprintf(stderr, "mono stopped: %s\n", process_.readAllStandardError().constData());
                return {};
            }
        return process_.readLine().trimmed();
    }
    QProcess process_;
};

// Runs one operation `calls` times, for a profiler to count.
int Repeat(const std::string& what)
{
    const auto colon = what.find(':');
    const std::string name = what.substr(0, colon);
    const int calls = colon == std::string::npos ? 1 : std::atoi(what.c_str() + colon + 1);
    const PageData page = MakePage();
    const Index index = MakeIndex();
    QByteArray pageBytes, indexBytes, scratch;
    // Only what the operation reads is written first, so a profile of writing counts no more.
    if (name == "page_read")
        BinaryFormatter::Serialize(page, pageBytes);
    if (name == "index_read")
        BinaryFormatter::Serialize(index, indexBytes);
    bool ok = true;
    for (int i = 0; i < calls; ++i) {
        if (name == "page_write") {
            ok &= bool(BinaryFormatter::Serialize(page, scratch));
        } else if (name == "page_read") {
            PageData p;
            ok &= bool(BinaryFormatter::Deserialize(pageBytes, p));
        } else if (name == "index_write") {
            ok &= bool(BinaryFormatter::Serialize(index, scratch));
        } else if (name == "index_read") {
            Index read;
            ok &= bool(BinaryFormatter::Deserialize(indexBytes, read));
        } else {
            std::fprintf(stderr, "unknown operation %s\n", name.c_str());
            return 1;
        }
    }
    return ok ? 0 : 1;
}

// The two sides take turns, batch by batch, on one processor, so that other work on a shared
// machine weighs on both alike; each side's figure is its fastest batch, the least disturbed
// one, in processor time of the whole process (Mono's collector threads included).
int CompareWithMono()
{
    const PageData page = MakePage();
    const Index index = MakeIndex();
    QByteArray pageBytes, indexBytes;
    if (!BinaryFormatter::Serialize(page, pageBytes) || !BinaryFormatter::Serialize(index, indexBytes)) {
        std::fprintf(stderr, "the sample graphs could not be written\n");
        return 1;
    }
    QTemporaryDir work;
    const QString pagePath = work.filePath(QStringLiteral("page.vexo"));
    const QString indexPath = work.filePath(QStringLiteral("LocalAssets.bin"));
    if (!work.isValid() || !WriteBinary(pagePath, pageBytes) || !WriteBinary(indexPath, indexBytes))
        return 1;
    // Both sides on one processor: a shared host loads its processors unevenly and by turns,
    // and the two sides then bear the same load (Mono inherits the affinity when started).
    const int cpu = sched_getcpu();
    if (cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0)
            std::printf("Both sides on processor %d\n", cpu);
    }
    MonoSide mono;
    if (!mono.Start(work.path(), pagePath, indexPath))
        return 1;

    QByteArray scratch;
    bool readsOk = true;
    const struct Operation {
        const char* name;
        int calls;
        std::function<void()> ours;
    } operations[] = {
        {"page_write", kPageBatch, [&] { BinaryFormatter::Serialize(page, scratch); }},
        {"page_read", kPageBatch, [&] { PageData p; readsOk &= bool(BinaryFormatter::Deserialize(pageBytes, p)); }},
        {"index_write", kIndexBatch, [&] { BinaryFormatter::Serialize(index, scratch); }},
        {"index_read", kIndexBatch, [&] { Index i; readsOk &= bool(BinaryFormatter::Deserialize(indexBytes, i)); }},
    };
    std::printf("Same graphs, same run: page of %d panels, %d graph nodes, %lld bytes; index of %d pictures, %lld bytes\n",
                int(page.frames->size()), CountNodes(page.graph->root), qint64(pageBytes.size()), int(index.Count()),
                qint64(indexBytes.size()));
    std::printf("%-12s %14s %14s %8s\n", "operation", "Mono (us)", "VEXO (us)", "ratio");
    for (const Operation& op : operations) {
        Batch(op.ours, op.calls); // warm-up
        double theirs = 1e300, ours = 1e300;
        for (int round = 0; round < kRounds; ++round) {
            const double t = mono.Time(op.name, op.calls);
            if (t < 0)
                return 1;
            theirs = std::min(theirs, t);
            ours = std::min(ours, Batch(op.ours, op.calls));
        }
        std::printf("%-12s %14.1f %14.1f %7.1fx\n", op.name, theirs, ours, theirs / ours);
        std::fflush(stdout);
    }
    if (!readsOk) {
        std::fprintf(stderr, "a read failed\n");
        return 1;
    }
    return 0;
}

} // namespace

BENCHMARK(BM_WritePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteIndex5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIndex5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bool mono = true;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-mono") == 0)
            mono = false;
        else if (std::strncmp(argv[i], "--repeat=", 9) == 0)
            return Repeat(argv[i] + 9);
        else
            rest.push_back(argv[i]);
    }
    if (mono && CompareWithMono() != 0)
        return 1;
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
