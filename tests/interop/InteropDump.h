/*
 * Turns a record graph into indented text with one value, bracket or record header on each line.
 * Dump hands the root to a DumpArchive, whose Value chooses the printed form from the static type;
 * records go on to Object, which calls their Describe with the archive, and Describe leads back
 * through Field to Value for the members. Text, indentation and object numbers build up in the
 * archive during this recursion, so the numbers depend on the order of the walk and an archive
 * serves one dump.
 */
#pragma once

#include "core/records/Dictionary.h"
#include "core/records/FieldOptions.h"
#include "core/serialization/BinaryPolymorphism.h"

#include <QString>
#include <QUuid>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace VEXO::Interop {

using namespace VEXO::Serialization;

// A canonical text of a record graph, walked through the records' Describe. The C# side
// (cs/Interop.cs) prints the same text from the serializer's member lists, so the two texts of
// one file must be equal. Objects get a number where first printed and "ref#n" afterwards;
// floats are their bit patterns; containers are not identity-tracked.
class DumpArchive {
public:
    // `xmlOnly`: only the fields an XML record file holds (as the C# side's XML dump).
    // `missingListsEmpty`: a missing list prints as an empty one, since .NET's XmlSerializer
    // reads every absent list element as an empty list where our reader keeps it missing.
    explicit DumpArchive(bool xmlOnly = false, bool missingListsEmpty = false)
        : xmlOnly_(xmlOnly), missingListsEmpty_(missingListsEmpty)
    {
    }

    // The name becomes the prefix of the member's first line, and nested lines follow one level
    // deeper. A skipped field leaves no trace, not even a number for the objects below it.
    template <class T>
    void Field(const char* name, T& member, const FieldOptions& options = {})
    {
        if (xmlOnly_ && options.xmlSkip)
            return;
        Value(QString::fromLatin1(name) + QStringLiteral(": "), member);
    }

    // The last branch takes whatever the others don't, so a type without a branch of its own, such
    // as double, still compiles but prints "<not described>". A new scalar type in the records
    // needs a branch here.
    template <class T>
    void Value(const QString& prefix, const T& v)
    {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, bool>)
            Line(prefix + (v ? "true" : "false"));
        else if constexpr (std::is_same_v<U, int> || std::is_same_v<U, qint64>)
            Line(prefix + QString::number(v));
        else if constexpr (std::is_same_v<U, float>) {
            // Bits instead of decimals make the comparison exact and free of number formatting:
            // 1.0f prints as f:3f800000, and 0.0f and -0.0f differ.
            quint32 bits;
            std::memcpy(&bits, &v, 4);
            Line(prefix + QStringLiteral("f:%1").arg(bits, 8, 16, QLatin1Char('0')));
        } else if constexpr (std::is_same_v<U, QString>)
            Line(prefix + (v.isNull() ? QStringLiteral("null") : Quote(v)));
        else if constexpr (std::is_same_v<U, QUuid>)
            Line(prefix + v.toString(QUuid::WithoutBraces));
        else if constexpr (std::is_enum_v<U>)
            Line(prefix + QStringLiteral("e:%1").arg(int(v)));
        else if constexpr (IsSpecialization<U, std::shared_ptr>::value || IsSpecialization<U, std::unique_ptr>::value)
            Object(prefix, v.get());
        else if constexpr (std::is_pointer_v<U>)
            Object(prefix, v);
        else if constexpr (IsSpecialization<U, std::optional>::value) {
            // A present value prints just as if it were not optional. Only a missing std::vector
            // can turn into an empty list; other missing values print null in either mode.
            if (v)
                Value(prefix, *v);
            else if (missingListsEmpty_ && IsSpecialization<typename U::value_type, std::vector>::value)
                Sequence(prefix, QStringLiteral("List["), typename U::value_type{});
            else
                Line(prefix + QStringLiteral("null"));
        } else if constexpr (IsArrayOf<U>::value)
            Sequence(prefix, QStringLiteral("Array["), v);
        else if constexpr (IsSpecialization<U, std::vector>::value)
            Sequence(prefix, QStringLiteral("List["), v);
        else if constexpr (IsDictionary<U>::value) {
            Line(prefix + QStringLiteral("Dict{"));
            ++indent_;
            // Entries come out in the container's own iteration order, so two dictionaries with
            // equal entries in a different order give different texts.
            for (const auto& [key, item] : v)
                Value(KeyText(key) + QStringLiteral(" => "), item);
            --indent_;
            Line(QStringLiteral("}"));
        } else
            Object(prefix, &v); // a record held by value
    }

    const QString& Text() const { return text_; }

private:
    template <class T, template <class...> class Template>
    struct IsSpecialization : std::false_type {};
    template <template <class...> class Template, class... Args>
    struct IsSpecialization<Template<Args...>, Template> : std::true_type {};
    template <class T>
    struct IsArrayOf : std::false_type {};
    template <class T>
    struct IsArrayOf<ArrayOf<T>> : std::true_type {};
    template <class T>
    struct IsDictionary : std::false_type {};
    template <class K, class V>
    struct IsDictionary<Dictionary<K, V>> : std::true_type {};
    template <class K, class V>
    struct IsDictionary<std::map<K, V>> : std::true_type {};

    template <class K>
    static QString KeyText(const K& key)
    {
        // A separate archive keeps the key out of this one's text and indentation. Line ends the
        // key with a newline, which the trimming takes off again; spaces inside a string key
        // survive because they stand between its quotes.
        DumpArchive scalar;
        scalar.Value(QString(), key);
        return scalar.text_.trimmed();
    }

    template <class Range>
    void Sequence(const QString& prefix, const QString& open, const Range& items)
    {
        Line(prefix + open);
        ++indent_;
        for (const auto& item : items)
            Value(QString(), item);
        --indent_;
        Line(QStringLiteral("]"));
    }

    template <class T>
    void Object(const QString& prefix, const T* object)
    {
        if (!object) {
            Line(prefix + QStringLiteral("null"));
            return;
        }
        // Decided at compile time from the static type, whereas the class that gets printed is
        // found at run time by VisitDynamic.
        if constexpr (requires(T& t, DumpArchive& a) { t.Describe(a); }) {
            const bool known = BinaryDetail::VisitDynamic(object, [&]<class D>(const D* d) {
                // The address alone is not enough: a record held by value as the first member can
                // share the address of its owner, and the class tells the two apart.
                const auto key = std::make_pair(static_cast<const void*>(d), std::type_index(typeid(D)));
                if (const auto it = ids_.find(key); it != ids_.end()) {
                    Line(prefix + QStringLiteral("ref#%1").arg(it->second));
                    return;
                }
                // The number is entered before the members are walked, so a cycle back to this
                // object prints a ref instead of recursing without end. Numbers start at 1.
                const int id = ++next_;
                ids_.emplace(key, id);
                Line(prefix + QStringLiteral("%1#%2 {").arg(QLatin1String(D::ClassName)).arg(id));
                ++indent_;
                // Describe takes a non-const record because it is called on a T&; this archive
                // only reads the members it is given.
                const_cast<D*>(d)->Describe(*this);
                --indent_;
                Line(QStringLiteral("}"));
            });
            if (!known)
                Line(prefix + QStringLiteral("<unlisted class>"));
        } else {
            Line(prefix + QStringLiteral("<not described>"));
        }
    }

    static QString Quote(const QString& s)
    {
        QString out = QStringLiteral("\"");
        for (const QChar c : s) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
                out += QLatin1Char('\\') + c;
            else if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
        return out + QLatin1Char('"');
    }

    void Line(const QString& s) { text_ += QString(indent_ * 2, QLatin1Char(' ')) + s + QLatin1Char('\n'); }

    bool xmlOnly_ = false;
    bool missingListsEmpty_ = false;
    QString text_;
    int indent_ = 0;
    int next_ = 0;
    std::map<std::pair<const void*, std::type_index>, int> ids_;
};

// The text ends in a newline, so callers write it out unchanged. The root must not change during
// the call, since objects are recognised by their addresses.
template <class T>
QString Dump(const T& root, bool xmlOnly = false, bool missingListsEmpty = false)
{
    DumpArchive archive(xmlOnly, missingListsEmpty);
    archive.Value(QString(), root);
    return archive.Text();
}

} // namespace VEXO::Interop
