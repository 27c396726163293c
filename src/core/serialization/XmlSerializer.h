#pragma once

#include "core/Assert.h"
#include "core/Result.h"
#include "core/records/FieldOptions.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <concepts>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace VEXO::Serialization {

namespace XmlDetail {

// Hostile-input caps: our own documents are a few kilobytes to a few megabytes and nest less
// than ten levels deep.
inline constexpr qint64 MaxDocumentBytes = 64ll * 1024 * 1024;
inline constexpr int MaxDepth = 128;
// Records carry no attributes of their own (only namespace declarations and xsi:nil); the XML
// reader's duplicate check is quadratic in the attributes of one element.
inline constexpr int MaxAttributes = 64;

template <class T>
struct IsOptionalVector : std::false_type {
};
template <class T>
struct IsOptionalVector<std::optional<std::vector<T>>> : std::true_type {
    using Item = T;
};
template <class T>
struct IsOptionalVector<std::optional<ArrayOf<T>>> : std::true_type {
    using Item = T;
};

template <class T>
struct IsSharedPtr : std::false_type {
};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

class WriteArchive;
class ReadArchive;

// A record class the XML form can walk. A field of a class that is only declared here (the page
// graph inside a page) is never written as XML; it is reached only under xmlSkip.
template <class R>
concept XmlRecord = requires(R& r, WriteArchive& w, ReadArchive& a)
{
    r.Describe(w);
    r.Describe(a);
};

template <class T>
concept HasXmlRoot = requires
{
    T::XmlRoot;
};
template <class T>
concept HasEnumTraits = std::is_enum_v<T> && requires
{
    EnumTraits<T>::Names;
};

// A record class without a declared root is named after its class (the last part of its name).
QString ShortClassName(const char* className);

template <class T>
QString ElementNameOf()
{
    if constexpr (HasXmlRoot<T>)
        return QString::fromLatin1(T::XmlRoot);
    else
        return ShortClassName(T::ClassName);
}

// Default element name of one list item when the field gives none.
template <class T>
QString ItemNameOf()
{
    if constexpr (std::is_same_v<T, QUuid>)
        return QStringLiteral("guid");
    else if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("string");
    else if constexpr (std::is_same_v<T, bool>)
        return QStringLiteral("boolean");
    else if constexpr (std::is_same_v<T, int>)
        return QStringLiteral("int");
    else if constexpr (std::is_same_v<T, float>)
        return QStringLiteral("float");
    else if constexpr (IsSharedPtr<T>::value)
        return ElementNameOf<typename IsSharedPtr<T>::Element>();
    else
        static_assert(sizeof(T) == 0, "no XML item name for this type");
}

// Culture-independent text forms, as .NET's XmlConvert writes them: shortest round-trip
// floats ("1", "0.5625", "1E+20", "INF", "NaN"), "true"/"false", lowercase hyphenated GUIDs.
QString FormatFloat(float value);
QString FormatDouble(double value);
bool ParseFloat(QStringView text, float& value);
bool ParseDouble(QStringView text, double& value);
bool ParseInteger(QStringView text, qint64 min, qint64 max, qint64& value);
bool ParseBool(QStringView text, bool& value);
bool ParseGuid(QStringView text, QUuid& value);
// Drops the characters XML 1.0 cannot carry (most control characters, lone surrogates), which
// would make the written document unreadable.
QString XmlSafeText(const QString& text);

inline const QString XsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
inline const QString XsdNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

class WriteArchive {
public:
    explicit WriteArchive(QXmlStreamWriter& writer) : w(writer) {}

    template <class V>
    void Field(const char* name, V& value, FieldOptions options = {})
    {
        if (options.xmlSkip)
            return;
        const QString element = QString::fromLatin1(options.xmlName ? options.xmlName : name);
        if constexpr (IsOptionalVector<V>::value) {
            if (!value)
                return;
            using Item = typename IsOptionalVector<V>::Item;
            const QString item =
                options.itemName ? QString::fromLatin1(options.itemName) : ItemNameOf<Item>();
            w.writeStartElement(element);
            for (const Item& entry : *value)
                WriteItem(item, entry);
            w.writeEndElement();
        } else {
            WriteValue(element, value);
        }
    }

    template <class R>
    void WriteRecordBody(const R& record)
    {
        const_cast<R&>(record).Describe(*this); // Describe only reads through a write archive
    }

private:
    template <class V>
    void WriteItem(const QString& element, const V& value)
    {
        if constexpr (IsSharedPtr<V>::value || std::is_same_v<V, QString>) {
            if (IsNull(value)) {
                w.writeEmptyElement(element);
                w.writeAttribute(XsiNamespace, QStringLiteral("nil"), QStringLiteral("true"));
                return;
            }
        }
        WriteValue(element, value);
    }

    // A carriage return goes out as a character reference: written raw, readers turn "\r\n"
    // into "\n".
    void WriteText(const QString& element, const QString& text)
    {
        if (!text.contains(u'\r')) {
            w.writeTextElement(element, text);
            return;
        }
        w.writeStartElement(element);
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u'\r') {
                w.writeCharacters(text.mid(start, i - start));
                w.writeEntityReference(QStringLiteral("#xD"));
                start = i + 1;
            }
        w.writeCharacters(text.mid(start));
        w.writeEndElement();
    }

    template <class V>
    static bool IsNull(const V& value)
    {
        if constexpr (IsSharedPtr<V>::value)
            return !value;
        else
            return value.isNull();
    }

    template <class V>
    void WriteValue(const QString& element, const V& value)
    {
        if constexpr (std::is_same_v<V, QString>) {
            if (value.isNull())
                return;
            if (value.isEmpty())
                w.writeEmptyElement(element);
            else
                WriteText(element, XmlSafeText(value));
        } else if constexpr (std::is_same_v<V, bool>) {
            w.writeTextElement(element, value ? QStringLiteral("true") : QStringLiteral("false"));
        } else if constexpr (std::is_same_v<V, float>) {
            w.writeTextElement(element, FormatFloat(value));
        } else if constexpr (std::is_same_v<V, double>) {
            w.writeTextElement(element, FormatDouble(value));
        } else if constexpr (std::is_integral_v<V>) {
            w.writeTextElement(element, QString::number(value));
        } else if constexpr (std::is_enum_v<V>) {
            static_assert(HasEnumTraits<V>, "enumeration without EnumTraits");
            const auto index = static_cast<long long>(value);
            constexpr long long count = std::size(EnumTraits<V>::Names);
            // A value outside the members has no name; keep the number rather than lose it.
            w.writeTextElement(element, index >= 0 && index < count
                                            ? QString::fromLatin1(EnumTraits<V>::Names[index])
                                            : QString::number(index));
        } else if constexpr (std::is_same_v<V, QUuid>) {
            w.writeTextElement(element, value.toString(QUuid::WithoutBraces));
        } else if constexpr (IsSharedPtr<V>::value) {
            if (!value)
                return;
            if constexpr (XmlRecord<typename IsSharedPtr<V>::Element>) {
                w.writeStartElement(element);
                WriteRecordBody(*value);
                w.writeEndElement();
            } else {
                VEXO_ASSERT(false, QStringLiteral("%1 has no XML form").arg(element));
            }
        } else {
            static_assert(sizeof(V) == 0, "type not supported by the XML form");
        }
    }

    QXmlStreamWriter& w;
};

// Reading state shared by every level of one document.
struct ReadContext {
    QXmlStreamReader& r;
    int depth = 0;

    // Fails the document at the reader's current position.
    bool Fail(const QString& message)
    {
        if (!r.hasError())
            r.raiseError(message);
        return false;
    }
    // True when the current start element carries xsi:nil="true".
    bool IsNil() const
    {
        const QStringView nil = r.attributes().value(XsiNamespace, QStringLiteral("nil"));
        return nil == QLatin1String("true") || nil == QLatin1String("1");
    }
    // Skips the current element and everything inside it.
    bool Skip();
    // The text of the current element, which must hold no child element; an empty element
    // gives the empty (not null) text.
    bool ReadText(QString& text);
};

template <class R>
bool ReadRecord(ReadContext& c, R& record);

template <class V>
bool ReadValue(ReadContext& c, V& value)
{
    if constexpr (std::is_same_v<V, QString>) {
        if (c.IsNil()) {
            value = QString();
            return c.Skip();
        }
        return c.ReadText(value);
    } else if constexpr (IsSharedPtr<V>::value) {
        if (c.IsNil()) {
            value.reset();
            return c.Skip();
        }
        using Element = typename IsSharedPtr<V>::Element;
        if constexpr (XmlRecord<Element>) {
            auto record = std::make_shared<Element>();
            if (!ReadRecord(c, *record))
                return false;
            value = std::move(record);
            return true;
        } else {
            return c.Skip();
        }
    } else {
        QString text;
        if (!c.ReadText(text))
            return false;
        const QString shown = text.left(40);
        if constexpr (std::is_same_v<V, bool>) {
            if (!ParseBool(text, value))
                return c.Fail(QStringLiteral("'%1' is not a boolean").arg(shown));
        } else if constexpr (std::is_same_v<V, float>) {
            if (!ParseFloat(text, value))
                return c.Fail(QStringLiteral("'%1' is not a number").arg(shown));
        } else if constexpr (std::is_same_v<V, double>) {
            if (!ParseDouble(text, value))
                return c.Fail(QStringLiteral("'%1' is not a number").arg(shown));
        } else if constexpr (std::is_integral_v<V>) {
            qint64 parsed = 0;
            if (!ParseInteger(text, std::numeric_limits<V>::min(), std::numeric_limits<V>::max(), parsed))
                return c.Fail(QStringLiteral("'%1' is not a whole number in range").arg(shown));
            value = static_cast<V>(parsed);
        } else if constexpr (std::is_enum_v<V>) {
            static_assert(HasEnumTraits<V>, "enumeration without EnumTraits");
            const auto& names = EnumTraits<V>::Names;
            for (std::size_t i = 0; i < std::size(names); ++i)
                if (text == QLatin1String(names[i])) {
                    value = static_cast<V>(i);
                    return true;
                }
            return c.Fail(QStringLiteral("'%1' is not a member of %2")
                              .arg(shown, QLatin1String(EnumTraits<V>::ClassName)));
        } else if constexpr (std::is_same_v<V, QUuid>) {
            if (!ParseGuid(text, value))
                return c.Fail(QStringLiteral("'%1' is not a GUID").arg(shown));
        } else {
            static_assert(sizeof(V) == 0, "type not supported by the XML form");
        }
        return true;
    }
}

// Walks the children of the current start element up to its end, handing each child start
// element to `onElement`, which consumes it whole.
template <class F>
bool ReadChildren(ReadContext& c, F&& onElement)
{
    if (++c.depth > MaxDepth)
        return c.Fail(QStringLiteral("elements nested too deeply"));
    while (!c.r.atEnd()) {
        switch (c.r.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!onElement())
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --c.depth;
            return true;
        default:
            break;
        }
    }
    return c.Fail(QStringLiteral("unexpected end of document"));
}

template <class L>
bool ReadList(ReadContext& c, L& list, const QString& itemName)
{
    if (c.IsNil()) {
        list.reset();
        return c.Skip();
    }
    using Item = typename IsOptionalVector<L>::Item;
    list.emplace();
    return ReadChildren(c, [&]() -> bool {
        if (c.r.name() != itemName || !c.r.namespaceUri().isEmpty())
            return c.Skip();
        Item item{};
        if (!ReadValue(c, item))
            return false;
        list->push_back(std::move(item));
        return true;
    });
}

// Collects the fields of one record as element name -> reader.
class ReadArchive {
public:
    struct Entry {
        QString element;
        std::function<bool(ReadContext&)> read;
        bool done = false;
    };
    std::vector<Entry> entries;

    template <class V>
    void Field(const char* name, V& value, FieldOptions options = {})
    {
        if (options.xmlSkip)
            return;
        Entry entry;
        entry.element = QString::fromLatin1(options.xmlName ? options.xmlName : name);
        if constexpr (IsOptionalVector<V>::value) {
            using Item = typename IsOptionalVector<V>::Item;
            const QString item =
                options.itemName ? QString::fromLatin1(options.itemName) : ItemNameOf<Item>();
            entry.read = [&value, item](ReadContext& c) { return ReadList(c, value, item); };
        } else {
            entry.read = [&value](ReadContext& c) { return ReadValue(c, value); };
        }
        entries.push_back(std::move(entry));
    }
};

// Reads the children of the current start element into `record`: elements in any order, the
// first of each name counts, unknown and repeated ones are skipped.
template <class R>
bool ReadRecord(ReadContext& c, R& record)
{
    ReadArchive fields;
    record.Describe(fields);
    return ReadChildren(c, [&]() -> bool {
        if (c.r.namespaceUri().isEmpty())
            for (auto& entry : fields.entries)
                if (!entry.done && c.r.name() == entry.element) {
                    entry.done = true;
                    return entry.read(c);
                }
        return c.Skip();
    });
}

// One linear pass over the raw document before it is parsed: refuses an element with more than
// MaxAttributes attributes and any document type declaration.
Result CheckMarkup(const QByteArray& bytes);
// Moves the reader to the root element; fails on a DTD (never in our files, and the door to
// entity expansion attacks) or a document without root.
bool FindRoot(QXmlStreamReader& r, const QString& rootName);
// Checks that nothing but comments and white space follows the root element.
bool FinishDocument(QXmlStreamReader& r);
Result Failure(const QXmlStreamReader& r);
void BeginDocument(QXmlStreamWriter& w, const QString& rootName);
void EndDocument(QXmlStreamWriter& w);

} // namespace XmlDetail

// Reads and writes records as XML documents in the form of .NET's XmlSerializer, walking each
// record's Describe(archive) field list: UTF-8 with an XML declaration, the record's root element,
// one child element per field in declaration order, lists as a wrapper of item elements.
class XmlSerializer {
public:
    template <class T>
    static QByteArray Write(const T& record)
    {
        QByteArray bytes;
        QXmlStreamWriter w(&bytes);
        XmlDetail::BeginDocument(w, XmlDetail::ElementNameOf<T>());
        XmlDetail::WriteArchive archive(w);
        archive.WriteRecordBody(record);
        XmlDetail::EndDocument(w);
        return bytes;
    }

    // On success `record` holds a freshly constructed record with the document's values (a
    // missing element keeps the constructor's value); on failure it is left as it was.
    template <class T>
    static Result Read(const QByteArray& bytes, T& record)
    {
        if (bytes.size() > XmlDetail::MaxDocumentBytes)
            return Result::Fail(QStringLiteral("ER_file_unreadable"),
                                QStringLiteral("document of %1 bytes exceeds the limit").arg(bytes.size()));
        if (Result markup = XmlDetail::CheckMarkup(bytes); !markup)
            return markup;
        QXmlStreamReader r(bytes);
        if (!XmlDetail::FindRoot(r, XmlDetail::ElementNameOf<T>()))
            return XmlDetail::Failure(r);
        T fresh{};
        XmlDetail::ReadContext context{r};
        if (!XmlDetail::ReadRecord(context, fresh) || !XmlDetail::FinishDocument(r))
            return XmlDetail::Failure(r);
        record = std::move(fresh);
        return Result::Ok();
    }
};

} // namespace VEXO::Serialization
