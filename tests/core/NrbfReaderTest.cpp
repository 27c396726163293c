// The member forms of a class record as the reader takes them apart: fixed-size primitives, a
// UTF-8 character, inline strings, links and nulls, for a class defined in place and for one
// that reuses its metadata, and a class of fixed-size members only; every cut of the stream is
// refused.
#include "core/serialization/NrbfReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace VEXO::Serialization::Nrbf;

namespace {

struct Stream {
    QByteArray bytes;
    Stream& U8(int v)
    {
        bytes.append(char(v));
        return *this;
    }
    template <class T>
    Stream& LE(T v)
    {
        bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    Stream& I32(qint32 v) { return LE(v); }
    Stream& Text(const char* s)
    {
        return U8(int(std::strlen(s))).Raw(s);
    }
    Stream& Raw(const char* s)
    {
        bytes.append(s);
        return *this;
    }
};

QByteArray Sample()
{
    Stream s;
    s.U8(0).I32(1).I32(-1).I32(1).I32(0); // header, root 1
    // A system class "T": a Int32, c Char, d Double, s String, r and n Object.
    s.U8(4).I32(1).Text("T").I32(6);
    for (const char* name : {"a", "c", "d", "s", "r", "n"})
        s.Text(name);
    s.U8(0).U8(0).U8(0).U8(1).U8(2).U8(2); // binary types
    s.U8(8).U8(3).U8(6);                   // Int32, Char, Double
    s.LE(qint32(0x01020304)).Raw("\xc3\xa9").LE(1.5);
    s.U8(6).I32(2).Text("hi"); // s: a string defined in place
    s.U8(9).I32(2);            // r: a link to it
    s.U8(10);                  // n: null
    // A second "T" through the first one's metadata.
    s.U8(1).I32(3).I32(1);
    s.LE(qint32(7)).Raw("x").LE(-2.0);
    s.U8(9).I32(2).U8(10).U8(9).I32(3);
    // A class of fixed-size members only: x Single, y Int16, z Byte.
    s.U8(4).I32(4).Text("F").I32(3).Text("x").Text("y").Text("z");
    s.U8(0).U8(0).U8(0).U8(11).U8(7).U8(2);
    s.LE(0.5f).LE(qint16(-2)).U8(9);
    s.U8(11); // end
    return s.bytes;
}

} // namespace

TEST(NrbfReaderTest, EveryMemberFormReadsBack)
{
    Document doc;
    const auto r = NrbfReader::Read(Sample(), doc);
    ASSERT_TRUE(r) << r.detail.toStdString();
    const Object* first = doc.Find(1);
    const Object* second = doc.Find(3);
    const Object* fixed = doc.Find(4);
    ASSERT_TRUE(first && second && fixed);
    EXPECT_EQ(first->cls, second->cls);

    const struct {
        const Object* object;
        qint32 a;
        char32_t c;
        double d;
        qint32 s, r, n; // ids of links, 0 for null
    } rows[] = {{first, 0x01020304, U'\u00e9', 1.5, 2, 2, 0}, {second, 7, U'x', -2.0, 2, 0, 3}};
    for (const auto& row : rows) {
        const ValueList& v = row.object->values;
        ASSERT_EQ(v.size(), 6u);
        EXPECT_TRUE(v[0].Is(PrimitiveType::Int32));
        EXPECT_EQ(v[0].AsInt32(), row.a);
        EXPECT_TRUE(v[1].Is(PrimitiveType::Char));
        EXPECT_EQ(char32_t(v[1].bits), row.c);
        EXPECT_TRUE(v[2].Is(PrimitiveType::Double));
        EXPECT_EQ(v[2].AsDouble(), row.d);
        for (int i = 3; i < 6; ++i) {
            const qint32 want = i == 3 ? row.s : i == 4 ? row.r : row.n;
            EXPECT_EQ(v[size_t(i)].IsRef(), want != 0) << i;
            if (want != 0)
                EXPECT_EQ(v[size_t(i)].ref, want) << i;
        }
    }
    EXPECT_EQ(doc.Text(*doc.Find(2)), QStringLiteral("hi"));

    ASSERT_EQ(fixed->values.size(), 3u);
    EXPECT_TRUE(fixed->values[0].Is(PrimitiveType::Single));
    EXPECT_EQ(fixed->values[0].AsSingle(), 0.5f);
    EXPECT_TRUE(fixed->values[1].Is(PrimitiveType::Int16));
    EXPECT_EQ(fixed->values[1].AsInt16(), -2);
    EXPECT_TRUE(fixed->values[2].Is(PrimitiveType::Byte));
    EXPECT_EQ(fixed->values[2].AsByte(), 9);
}

// Strings are decoded when asked for, from the bytes the document keeps: changing or dropping
// the caller's buffer, or the document a copy was made from, changes no text.
TEST(NrbfReaderTest, StringsOutliveTheBytesTheyWereReadFrom)
{
    Document copy;
    {
        QByteArray bytes = Sample();
        Document doc;
        ASSERT_TRUE(NrbfReader::Read(bytes, doc));
        bytes.fill('x');
        EXPECT_EQ(doc.Text(*doc.Find(2)), QStringLiteral("hi"));
        copy = doc;
        doc.Clear();
    }
    EXPECT_EQ(copy.Text(*copy.Find(2)), QStringLiteral("hi"));
    Object& s = *copy.Find(2);
    s.text = QStringLiteral("set"); // a text set by hand wins over the bytes
    EXPECT_EQ(copy.Text(s), QStringLiteral("set"));
}

// A class record read again (the next page names the same classes) gives the same metadata,
// but only when its library ids still name the same libraries: a stream whose id 2 names
// another library reads that library, whatever the thread read before.
TEST(NrbfReaderTest, ClassRecordsReadAgainNameTheirOwnLibraries)
{
    auto stream = [](const char* library, qint32 value) {
        Stream s;
        s.U8(0).I32(1).I32(-1).I32(1).I32(0);
        s.U8(12).I32(2).Text(library);
        // Class "T" of library 2: a Int32, l of class "L" of library 2.
        s.U8(5).I32(1).Text("T").I32(2).Text("a").Text("l").U8(0).U8(4).U8(8).Text("L").I32(2).I32(2);
        s.LE(value).U8(10);
        s.U8(11);
        return s.bytes;
    };
    const struct {
        const char* library;
        qint32 value;
    } rows[] = {{"LibA", 1}, {"LibA", 2}, {"LibB", 3}, {"LibA", 4}};
    std::vector<const ClassInfo*> classes;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.library);
        Document doc;
        ASSERT_TRUE(NrbfReader::Read(stream(row.library, row.value), doc));
        const Object* t = doc.Find(1);
        ASSERT_TRUE(t && t->cls);
        EXPECT_EQ(t->cls->name, QStringLiteral("T"));
        EXPECT_EQ(t->cls->library, QLatin1String(row.library));
        ASSERT_EQ(t->cls->memberTypes.size(), 2u);
        EXPECT_EQ(t->cls->memberTypes[1].library, QLatin1String(row.library));
        ASSERT_EQ(t->values.size(), 2u);
        EXPECT_EQ(t->values[0].AsInt32(), row.value);
        EXPECT_TRUE(t->values[1].IsNull());
        classes.push_back(t->cls.get());
    }
    EXPECT_EQ(classes[0], classes[1]); // read once, then known
    EXPECT_NE(classes[0], classes[2]);
    // Every cut is still refused, inside the class record read before too.
    const QByteArray whole = stream("LibA", 5);
    for (qsizetype n = 0; n < whole.size(); ++n) {
        Document doc;
        EXPECT_FALSE(NrbfReader::Read(whole.left(n), doc)) << n;
    }
}

TEST(NrbfReaderTest, EveryCutOfTheStreamIsRefused)
{
    const QByteArray whole = Sample();
    for (qsizetype n = 0; n < whole.size(); ++n) {
        Document doc;
        const auto r = NrbfReader::Read(whole.left(n), doc);
        EXPECT_FALSE(r) << "cut at " << n;
        EXPECT_EQ(r.key, "ER_file_unreadable");
    }
}
