// Bad input: thousands of mutated page files and picture indexes from fixed seeds. Every load
// either succeeds or fails with a Result; none may crash, hang, throw or allocate without bound.
#include "core/BinarySamples.h"
#include "core/serialization/BinaryFormatter.h"

#include <gtest/gtest.h>

#include <random>

using namespace VEXO;
using namespace VEXO::Serialization;
using namespace VEXO::Testing::BinarySamples;

namespace {

// Counts add up over many Load calls. The page attempt alone raises refused, while either attempt
// can raise loaded, so an intact index stream adds one to both: refused as a page, loaded as an
// index.
struct Outcome {
    int loaded = 0;
    int refused = 0;
};

// Loads the bytes as both root types; a graph that loads must save and load again.
void Load(const QByteArray& bytes, Outcome& outcome)
{
    // Both attempts get the same bytes, whichever type they were made from. The ASSERT macros
    // return from Load only, so after a failure the calling test still goes on to its next input.
    PageData page;
    const Result r = BinaryFormatter::Deserialize(bytes, page);
    if (r) {
        ++outcome.loaded;
        QByteArray again;
        ASSERT_TRUE(BinaryFormatter::Serialize(page, again));
        PageData reread;
        ASSERT_TRUE(BinaryFormatter::Deserialize(again, reread));
    } else {
        ++outcome.refused;
        // However the bytes are broken, the key stays the same; the detail is what tells one cause
        // from another, so it must not be empty.
        EXPECT_EQ(r.key, "ER_file_unreadable");
        EXPECT_FALSE(r.detail.isEmpty());
    }
    Index index;
    const Result ri = BinaryFormatter::Deserialize(bytes, index);
    if (ri) {
        ++outcome.loaded;
        QByteArray again;
        ASSERT_TRUE(BinaryFormatter::Serialize(index, again));
    } else {
        EXPECT_EQ(ri.key, "ER_file_unreadable");
    }
}

// EXPECT is used because ASSERT macros need a function that returns void. If saving fails, the
// test is marked as failed and the bytes are returned as they stand.
template <class T>
QByteArray Bytes(const T& value)
{
    QByteArray bytes;
    EXPECT_TRUE(BinaryFormatter::Serialize(value, bytes));
    return bytes;
}

std::vector<QByteArray> Seeds()
{
    // Small samples keep the runs short, as the truncation test loads one prefix per byte of each
    // seed. Four index entries are enough to have entries with and without a thumbnail and with
    // and without bubble data.
    return {Bytes(MakePage(2, 2, 1)), Bytes(MakeIndex(4))};
}

// Extremes of a signed 32-bit count, zero, small negatives and values at byte boundaries. Products
// matter too: 0x40000000 items of four bytes come to 2^32, which is 0 in 32-bit arithmetic.
const qint32 kHostile[] = {-1, -2, 0, 0x7fffffff, qint32(0x80000000), 0x40000000, 0x10000, 255, 256, 1 << 24};

class BinaryMutationTest : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so each starts at the same point of the sequence,
    // and draws added to one test leave the others unchanged.
    std::mt19937 rng{20261226};
    // Gives 0 to n - 1. n must be above zero, since the remainder by zero is undefined; callers
    // that draw from a container have to know it is not empty.
    int Random(int n) { return int(rng() % unsigned(n)); }
};

} // namespace

TEST_F(BinaryMutationTest, EveryTruncationIsRefused)
{
    for (const QByteArray& seed : Seeds()) {
        Outcome outcome;
        // The full length is left out because it would load. Each shorter prefix, the empty one
        // included, must fail as a page and as an index, so a single success of either kind breaks
        // the check below.
        for (qsizetype n = 0; n < seed.size(); ++n)
            Load(seed.left(n), outcome);
        EXPECT_EQ(outcome.loaded, 0);
    }
}

TEST_F(BinaryMutationTest, ByteMutationsNeverCrash)
{
    for (const QByteArray& seed : Seeds()) {
        Outcome outcome;
        for (int i = 0; i < 1500; ++i) {
            // Each round starts again from the intact seed. The copy detaches on its first write,
            // so changes do not pile up from round to round.
            QByteArray bytes = seed;
            const int pos = Random(int(bytes.size()));
            // The round number picks the kind of damage, so each of the five gets exactly 300 of
            // the 1500 rounds, whatever the generator draws.
            switch (i % 5) {
            case 0: // bit flips
                // The limit is drawn again on each pass, giving one to three flips: the first
                // always happens, the second when the draw is 1 or 2, the third only when it is 2.
                for (int k = 0; k <= Random(3); ++k) {
                    const int p = Random(int(bytes.size()));
                    bytes[p] = char(bytes[p] ^ (1 << Random(8)));
                }
                break;
            case 1: // byte insertions
                bytes.insert(pos, QByteArray(1 + Random(4), char(Random(256))));
                break;
            case 2: { // hostile lengths and counts
                const qint32 v = kHostile[Random(int(std::size(kHostile)))];
                // Writes the value low byte first over four bytes, so 0x10000 goes in as 00 00 01
                // 00. The position is not aligned to any field, and the bound cuts the write short
                // when fewer than four bytes remain.
                for (int k = 0; k < 4 && pos + k < bytes.size(); ++k)
                    bytes[pos + k] = char((quint32(v) >> (8 * k)) & 0xff);
                break;
            }
            case 3: // record types, known and unknown
                // One time in three the byte can take any value; otherwise it stays within 0 to
                // 0x17, where a hit is more likely to send the parser down another record's path
                // than to end as an unknown type.
                bytes[pos] = char(Random(3) == 0 ? Random(256) : Random(0x18));
                break;
            default: // deletions
                // Removes one to eight bytes. Near the end fewer may be left, and QByteArray then
                // just cuts the array at pos.
                bytes.remove(pos, 1 + Random(8));
                break;
            }
            Load(bytes, outcome);
        }
        // Not every round has to be refused: a flipped bit inside a number can leave a stream that
        // still loads. Load checks those by saving them again.
        EXPECT_GT(outcome.refused, 0);
    }
}

// Mutations of the object model, written back as a well-formed stream: they reach the mapping
// layer instead of dying in the parser.
TEST_F(BinaryMutationTest, ModelMutationsNeverCrash)
{
    for (const QByteArray& seed : Seeds()) {
        Nrbf::Document original;
        ASSERT_TRUE(Nrbf::NrbfReader::Read(seed, original));
        // Ids that case 0 below may link to; value-type objects are kept out of the draw. The list
        // must not be empty, as its size goes to Random.
        std::vector<qint32> referable;
        for (const auto& o : original.Objects())
            if (!o.valueType)
                referable.push_back(o.id);
        Outcome outcome;
        for (int i = 0; i < 2500; ++i) {
            // Works on a copy, so the one parsed document serves all rounds. The copy still shares
            // its class descriptions with the original through pointers, which is why the cases
            // below clone a description before changing it.
            Nrbf::Document doc = original;
            // Makes one or two changes: the second happens when the limit drawn on that pass is 1.
            // Both act on the same copy, so the second may meet an object the first has already
            // altered.
            for (int k = 0; k <= Random(2); ++k) {
                auto& objects = doc.Objects();
                Nrbf::Object& o = objects[size_t(Random(int(objects.size())))];
                if (o.kind == Nrbf::Object::Kind::String) {
                    // Zero to two characters, so the empty string is covered as well.
                    o.text = QString(Random(3), QLatin1Char('x'));
                    o.textAt = -1; // the new text, not the bytes it was read from
                    continue;
                }
                // An object without values offers no index to draw, and Random(0) would divide by
                // zero. An earlier change in the same round can have emptied it.
                if (o.values.empty())
                    continue;
                const size_t at = size_t(Random(int(o.values.size())));
                Nrbf::Value& v = o.values[at];
                switch (Random(6)) {
                case 0: // a link to another object: wrong classes, back references, cycles
                    // Only a slot that already holds a link is changed, so the stream stays well
                    // formed and it is the mapping layer that has to notice a wrong class or a
                    // cycle.
                    if (v.IsRef())
                        v.ref = referable[size_t(Random(int(referable.size())))];
                    break;
                case 1:
                    if (v.IsRef())
                        v = Nrbf::Value::Null();
                    break;
                case 2:
                    // Replaces the raw bits and keeps the declared type. The cast to quint32 means
                    // -1 goes in as 0xffffffff, with no sign extension should the value be wider.
                    if (v.kind == Nrbf::Value::Kind::Primitive)
                        v.bits = quint32(kHostile[Random(int(std::size(kHostile)))]);
                    break;
                case 3:
                    if (o.kind == Nrbf::Object::Kind::Class) { // rename or drop a member
                        // Names, types and values match by position. Dropping a member therefore
                        // erases the same index from all three, or the values after it would be
                        // read under the wrong names and types. The description is cloned first
                        // because other objects may point to it.
                        auto cls = std::make_shared<Nrbf::ClassInfo>(*o.cls);
                        if (Random(2)) {
                            cls->memberNames[at] += QLatin1Char('x');
                        } else {
                            cls->memberNames.erase(cls->memberNames.begin() + long(at));
                            cls->memberTypes.erase(cls->memberTypes.begin() + long(at));
                            o.values.erase(o.values.begin() + long(at));
                        }
                        o.cls = cls;
                    }
                    break;
                case 4:
                    if (o.kind == Nrbf::Object::Kind::Class) { // another class name
                        auto cls = std::make_shared<Nrbf::ClassInfo>(*o.cls);
                        const auto& other = objects[size_t(Random(int(objects.size())))];
                        // The name comes from a randomly drawn object, possibly this one, in which
                        // case nothing changes. An object without a class description supplies the
                        // unknown name instead.
                        cls->name = other.cls ? other.cls->name : QStringLiteral("VEXO.Serialization.Unknown");
                        o.cls = cls;
                    }
                    break;
                default:
                    if (o.kind == Nrbf::Object::Kind::Array) { // shorter or longer arrays
                        if (Random(2))
                            o.values.resize(at);
                        else
                            o.values.insert(o.values.end(), o.values.begin(), o.values.end());
                    }
                    break;
                }
            }
            Load(Nrbf::NrbfWriter::Write(doc), outcome);
        }
        // Both outcomes must occur: with no refusals the changes would have had no effect, and
        // with no loads the rewritten streams might all be failing before the mapping.
        EXPECT_GT(outcome.refused, 0);
        EXPECT_GT(outcome.loaded, 0);
    }
}

namespace {

// Hand-made streams that break one rule each.
struct Hostile {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to. The table thus holds no
    // streams; each is built when the test calls make.
    QByteArray (*make)();
    // Compared as a substring, so rewording a failure message in the reader or the mapping means
    // changing the text here too.
    const char* detail; // part of the expected failure detail
};

QByteArray Header()
{
    // Common start of the streams written by hand below. It names object 1 as the root, which is
    // why the case with no objects expects that id in its detail.
    return QByteArray::fromHex("0001000000ffffffff0100000000000000");
}

// The page sample with one change to its object model.
template <class Change>
QByteArray ChangedPage(Change change)
{
    // Reads a saved page into the object model, applies the change and writes it out again, so the
    // cases need no byte offsets. One panel, one picture and one text pair keep it small, and the
    // first panel also brings a group.
    Nrbf::Document doc;
    Nrbf::NrbfReader::Read(Bytes(MakePage(1, 1, 1)), doc);
    change(doc);
    return Nrbf::NrbfWriter::Write(doc);
}

Nrbf::Object* FindClass(Nrbf::Document& doc, const char* prefix)
{
    // Matches by prefix because the name of a generic list goes on after the item type. The first
    // match in document order wins, and callers use the result unchecked, so the sample page must
    // contain the class.
    for (auto& o : doc.Objects())
        if (o.kind == Nrbf::Object::Kind::Class && o.cls->name.startsWith(QLatin1String(prefix)))
            return &o;
    return nullptr;
}

void Retarget(Nrbf::Document& doc, const char* cls, const char* member, qint32 target)
{
    // The member's position in the class description is also its position in values. Class and
    // member must both exist in the document.
    Nrbf::Object* o = FindClass(doc, cls);
    o->values[size_t(o->cls->IndexOf(QLatin1String(member)))] = Nrbf::Value::Ref(target);
}

// The first cases are raw bytes that mostly stop the parser; the later ones change a valid page
// and aim at the mapping. Each should fail for its own reason, which the expected detail pins
// down.
const Hostile kHostileStreams[] = {
    {"empty", [] { return QByteArray(); }, "truncated"},
    {"no header", [] { return QByteArray::fromHex("0b"); }, "no stream header"},
    {"header only", [] { return Header(); }, "truncated"},
    {"unknown record type", [] { return Header() + QByteArray::fromHex("2a"); }, "unknown record type 42"},
    {"method call record", [] { return Header() + QByteArray::fromHex("15"); }, "unknown record type 21"},
    {"root missing", [] { return Header() + QByteArray::fromHex("0b"); }, "root object 1 missing"},
    {"huge string length",
     [] { return Header() + QByteArray::fromHex("0601000000ffffffff07"); }, "truncated"},
    {"huge member count",
     [] { return Header() + QByteArray::fromHex("04010000000141ffffff7f"); }, "member count"},
    {"huge array",
     [] { return Header() + QByteArray::fromHex("1001000000ffffff7f"); }, "too large"},
    {"huge primitive array",
     [] { return Header() + QByteArray::fromHex("0f010000000080000008"); }, "beyond the end"},
    {"null run past the array",
     [] { return Header() + QByteArray::fromHex("1001000000020000000e050000000b"); }, "past the end"},
    {"negative array length",
     [] { return Header() + QByteArray::fromHex("1001000000feffffff"); }, "negative"},
    {"multi-dimensional array",
     [] { return Header() + QByteArray::fromHex("070100000002020000000100000001000000000b"); }, "shape"},
    {"duplicate object id",
     [] { return Header() + QByteArray::fromHex("060100000001610601000000016201"); }, "defined twice"},
    {"dangling reference",
     [] { return Header() + QByteArray::fromHex("1001000000010000000963000000" "0b"); }, "missing object 99"},
    {"class without metadata",
     [] { return Header() + QByteArray::fromHex("01010000000700000000"); }, "metadata 7 not defined"},
    {"unknown library",
     [] { return Header() + QByteArray::fromHex("050100000001410000000009000000"); }, "unknown library"},
    {"string as root", [] { return Header() + QByteArray::fromHex("0601000000016f0b"); }, "not a class object"},
    {"picture index as page", [] { return Bytes(MakeIndex(2)); }, "not a VEXO.Serialization.PageData"},
    {"colour pointing back at the page",
     [] { return ChangedPage([](Nrbf::Document& d) { Retarget(d, "VEXO.Serialization.PageData", "pageColor", d.rootId); }); },
     "PageData"},
    {"list holding itself",
     [] {
         // Value 0 of a list links to its items array. Here it links to the list itself, a class
         // object where an array is needed.
         return ChangedPage([](Nrbf::Document& d) {
             Nrbf::Object* list = FindClass(d, "System.Collections.Generic.List`1[[VEXO.Serialization.FrameData");
             list->values[0] = Nrbf::Value::Ref(list->id);
         });
     },
     "not a array"},
    {"frame listed inside its own assets",
     [] {
         // Follows the assets list to its items array and replaces the first entry with the frame
         // that owns the list. The expected detail is the cycle, although the entry is also a
         // frame where a picture belongs.
         return ChangedPage([](Nrbf::Document& d) {
             Nrbf::Object* frame = FindClass(d, "VEXO.Serialization.FrameData");
             Nrbf::Object* assets = FindClass(d, "System.Collections.Generic.List`1[[VEXO.Serialization.AssetData");
             d.Find(assets->values[0].ref)->values[0] = Nrbf::Value::Ref(frame->id);
         });
     },
     "reference cycle"},
    {"transform holding itself",
     [] {
         return ChangedPage([](Nrbf::Document& d) {
             Nrbf::Object* transform = FindClass(d, "VEXO.Serialization.TransformData");
             transform->values[0] = Nrbf::Value::Ref(transform->id);
         });
     },
     "reference cycle"},
    {"struct part missing",
     [] {
         // Only the name at index 1 changes, and the values stay, so the member count still agrees
         // and the lookup of _b by name is what fails.
         return ChangedPage([](Nrbf::Document& d) {
             Nrbf::Object* guid = FindClass(d, "System.Guid");
             auto cls = std::make_shared<Nrbf::ClassInfo>(*guid->cls);
             cls->memberNames[1] = QStringLiteral("_z");
             guid->cls = cls;
         });
     },
     "member _b missing"},
    {"list size beyond its items",
     [] {
         // Value 1 of a list is its item count. It now claims 2147483647 items, far more than the
         // array holds, so it has to be checked against the array before use.
         return ChangedPage([](Nrbf::Document& d) {
             Nrbf::Object* list = FindClass(d, "System.Collections.Generic.List`1[[VEXO.Serialization.FrameData");
             list->values[1] = Nrbf::Value::Int32(0x7fffffff);
         });
     },
     "beyond its"},
    {"required member missing",
     [] {
         return ChangedPage([](Nrbf::Document& d) {
             Nrbf::Object* page = d.Find(d.rootId);
             auto cls = std::make_shared<Nrbf::ClassInfo>(*page->cls);
             cls->memberNames[2] = QStringLiteral("pageNumbr");
             page->cls = cls;
         });
     },
     "member pageNumber missing"},
    {"value of the wrong type",
     [] {
         // The declared type and the stored value change together. The stream thus agrees with
         // itself, and the mismatch shows only when the mapping wants an Int32 for pageNumber.
         return ChangedPage([](Nrbf::Document& d) {
             Nrbf::Object* page = d.Find(d.rootId);
             auto cls = std::make_shared<Nrbf::ClassInfo>(*page->cls);
             cls->memberTypes[2].primitive = Nrbf::PrimitiveType::Single;
             page->cls = cls;
             page->values[2] = Nrbf::Value::Single(1.f);
         });
     },
     "not a System.Int32"},
};

} // namespace

TEST_F(BinaryMutationTest, HostileStreamsAreRefusedWithAReason)
{
    for (const Hostile& h : kHostileStreams) {
        PageData page;
        // A mark that no sample uses, since MakePage sets 3. Finding 9 afterwards shows that a
        // failed load leaves the caller's page number alone.
        page.pageNumber = 9;
        const Result r = BinaryFormatter::Deserialize(h.make(), page);
        EXPECT_FALSE(r) << h.name;
        EXPECT_EQ(r.key, "ER_file_unreadable") << h.name;
        EXPECT_TRUE(r.detail.contains(QLatin1String(h.detail))) << h.name << ": " << r.detail.toStdString();
        EXPECT_EQ(page.pageNumber, 9) << h.name;
    }
}
