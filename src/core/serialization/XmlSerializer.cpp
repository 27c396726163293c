/*
 * Turns single values into XML text and back, and takes a stream reader or writer through the
 * start and end of a document. The value parsers drop XML white space around the text and set
 * their output only on success. CheckMarkup looks at the raw bytes before a parser sees them; then
 * FindRoot stops at the root, and FinishDocument reads what follows it. Those two raise their
 * errors on the reader, from which Failure makes a Result.
 */
#include "core/serialization/XmlSerializer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace VEXO::Serialization::XmlDetail {

namespace {

// .NET's general format over the shortest round-trip digits: plain notation unless the decimal
// exponent is above max(digit count, precision) or below -3, then "d.dddE+XX".
template <class F> QString FormatShortest(F value, int precision)
{
    // These are the spellings ParseFloating takes back. They must be dealt with first, as to_chars
    // gives such values no digits and exponent to pick apart below.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0") : QStringLiteral("0");

    char buffer[64];
    // Without a precision, to_chars gives the fewest digits that read back as the same value of
    // type F.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string text(buffer, end); // [-]d[.ddd]e(+|-)xx
    const bool negative = text[0] == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    // Only the digits stay: 123.45 arrives as 1.2345e+02 and gives digits 12345, count 5, exponent
    // 2 and scale 3.
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.')
            digits += text[i];
    const int exponent = std::stoi(text.substr(e + 1));
    const int count = static_cast<int>(digits.size());
    const int scale = exponent + 1; // value = 0.digits * 10^scale

    std::string out = negative ? "-" : "";
    // With precision 15, 1e20 has scale 21 and becomes 1E+20; 0.00001 has scale -4 and becomes
    // 1E-05. At scale -3, 0.0001 is still written plainly.
    if (scale > std::max(count, precision) || scale < -3) {
        out += digits[0];
        if (count > 1)
            out += '.' + digits.substr(1);
        const int shown = scale - 1;
        out += shown < 0 ? "E-" : "E+";
        const std::string magnitude = std::to_string(std::abs(shown));
        // The exponent has at least two digits, so 5 is shown as 05.
        out += (magnitude.size() < 2 ? "0" : "") + magnitude;
    } else if (scale <= 0) {
        // For 0.0001 the scale is -3, which puts three zeros between the point and the digit.
        out += "0." + std::string(-scale, '0') + digits;
    } else if (scale >= count) {
        // 1500 has digits 15 and scale 4, so two zeros are added.
        out += digits + std::string(scale - count, '0');
    } else {
        // The point falls inside the digits: 12345 with scale 3 is 123.45.
        out += digits.substr(0, scale) + '.' + digits.substr(scale);
    }
    return QString::fromLatin1(out);
}

bool IsXmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Takes off just the four characters XML counts as white space; Qt's own trimmed() would also
// remove others, such as the no-break space. The result is a view into the caller's text.
QStringView TrimXml(QStringView text)
{
    while (!text.isEmpty() && IsXmlSpace(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && IsXmlSpace(text.back()))
        text.chop(1);
    return text;
}

// [+-]digits[.digits][(e|E)[+-]digits] or [+-].digits..., as .NET's float parse accepts it.
bool ToAsciiNumber(QStringView text, std::string& out)
{
    text = TrimXml(text);
    std::size_t i = 0;
    const auto n = static_cast<std::size_t>(text.size());
    // Gives 0 past the end, which is neither digit, sign, point nor 'e', so the scan below needs
    // no bounds checks.
    auto at = [&](std::size_t k) { return k < n ? text[k].unicode() : char16_t(0); };
    auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    if (at(i) == u'+' || at(i) == u'-')
        ++i;
    std::size_t mantissa = 0;
    while (digit(at(i)))
        ++i, ++mantissa;
    if (at(i) == u'.') {
        ++i;
        while (digit(at(i)))
            ++i, ++mantissa;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (mantissa == 0)
        return false;
    if (at(i) == u'e' || at(i) == u'E') {
        ++i;
        if (at(i) == u'+' || at(i) == u'-')
            ++i;
        std::size_t exponent = 0;
        while (digit(at(i)))
            ++i, ++exponent;
        if (exponent == 0)
            return false;
    }
    // Something is left over, as in "1,000" or "1.5x".
    if (i != n)
        return false;
    out = text.toString().toStdString();
    // std::from_chars takes a leading minus but no plus.
    if (!out.empty() && out[0] == '+')
        out.erase(0, 1);
    return true;
}

template <class F> bool ParseFloating(QStringView text, F& value)
{
    const QStringView trimmed = TrimXml(text);
    if (trimmed == QLatin1String("INF")) {
        value = std::numeric_limits<F>::infinity();
        return true;
    }
    if (trimmed == QLatin1String("-INF")) {
        value = -std::numeric_limits<F>::infinity();
        return true;
    }
    if (trimmed == QLatin1String("NaN")) {
        value = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    std::string ascii;
    if (!ToAsciiNumber(trimmed, ascii))
        return false;
    F parsed{};
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
    // Numbers outside the range of F are refused and not turned into infinity: 1e39 is read as a
    // double but not as a float.
    if (ec != std::errc() || ptr != ascii.data() + ascii.size())
        return false;
    value = parsed;
    return true;
}

// True for an empty text as well, so the caller must see to the length.
bool IsHex(QStringView text)
{
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

} // namespace

QString ShortClassName(const char* className)
{
    const QString name = QString::fromLatin1(className);
    // A name with neither character gives -1 from both searches, so the cut is at 0 and the whole
    // name stays. "A.B+C" gives "C".
    const qsizetype cut = std::max(name.lastIndexOf(u'.'), name.lastIndexOf(u'+'));
    return name.mid(cut + 1);
}

// Kept apart from the double version because widening first would show digits the float never had:
// 0.1f would come out as 0.10000000149011612. The precision also moves the switch to exponents:
// 1e9 is 1E+09 as a float and 1000000000 as a double.
QString FormatFloat(float value)
{
    return FormatShortest(value, 9);
}
QString FormatDouble(double value)
{
    return FormatShortest(value, 15);
}
bool ParseFloat(QStringView text, float& value)
{
    return ParseFloating(text, value);
}
bool ParseDouble(QStringView text, double& value)
{
    return ParseFloating(text, value);
}

// Takes decimal digits with one optional sign in front. The limits let one function serve narrower
// types: with a max of 255, "300" is refused.
bool ParseInteger(QStringView text, qint64 min, qint64 max, qint64& value)
{
    text = TrimXml(text);
    std::string ascii;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool sign = i == 0 && (c == u'+' || c == u'-');
        if (!sign && !(c >= u'0' && c <= u'9'))
            return false;
        // The plus is dropped because std::from_chars would refuse it. A sign alone leaves nothing
        // or "-", which is caught below.
        if (c != u'+')
            ascii += static_cast<char>(c);
    }
    if (ascii.empty() || ascii == "-")
        return false;
    qint64 parsed = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
    // `ec` catches numbers too large for qint64 itself, before the caller's limits come into play.
    if (ec != std::errc() || ptr != ascii.data() + ascii.size() || parsed < min || parsed > max)
        return false;
    value = parsed;
    return true;
}

// Case matters: "True" is refused.
bool ParseBool(QStringView text, bool& value)
{
    text = TrimXml(text);
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        value = true;
    else if (text == QLatin1String("false") || text == QLatin1String("0"))
        value = false;
    else
        return false;
    return true;
}

// Takes 32 hex digits in a row or the 8-4-4-4-12 form, either of them bare or inside one pair of
// braces or parentheses.
bool ParseGuid(QStringView text, QUuid& value)
{
    text = TrimXml(text);
    if (text.size() >= 2 &&
        ((text.front() == u'{' && text.back() == u'}') || (text.front() == u'(' && text.back() == u')')))
        text = text.mid(1, text.size() - 2);
    QString hex;
    if (text.size() == 32 && IsHex(text)) {
        hex = text.toString();
    } else if (text.size() == 36) {
        static constexpr int groups[] = {8, 4, 4, 4, 12};
        qsizetype at = 0;
        for (int g = 0; g < 5; ++g) {
            // Hyphens must stand at 8, 13, 18 and 23. The groups and hyphens add up to the 36
            // characters checked above, so no index runs past the end.
            if (g > 0 && text[at++] != u'-')
                return false;
            if (!IsHex(text.mid(at, groups[g])))
                return false;
            hex += text.mid(at, groups[g]);
            at += groups[g];
        }
    } else {
        return false;
    }
    const QString canonical = hex.mid(0, 8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' +
                              hex.mid(16, 4) + u'-' + hex.mid(20, 12);
    // QUuid::fromString tells of bad text only by a null id, which is why the form is checked in
    // full before this.
    value = QUuid::fromString(canonical);
    return true;
}

// Drops the characters XML 1.0 does not allow, which no escape could carry either: "a", U+0001,
// "b" becomes "ab". Text that needs no change is returned without building a new string.
QString XmlSafeText(const QString& text)
{
    auto allowed = [](char32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
               (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    };
    bool clean = true;
    for (qsizetype i = 0; i < text.size() && clean; ++i) {
        const QChar c = text[i];
        // Pairs are looked for first, because `allowed` refuses each half by itself and characters
        // above U+FFFF would be lost. A half without its partner is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate() || !allowed(c.unicode()))
            clean = false;
    }
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (!c.isSurrogate() && allowed(c.unicode())) {
            out += c;
        }
    }
    return out;
}

// Passes over the element whose start tag was just read, to its matching end tag. `open` starts at
// 1 for that element, so <a><b/></a> counts 1, 2, 1, 0. It loops without recursion and still keeps
// to the depth limit, counted from the caller's depth.
bool ReadContext::Skip()
{
    int open = 1;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth + ++open > MaxDepth)
                return Fail(QStringLiteral("elements nested too deeply"));
            break;
        case QXmlStreamReader::EndElement:
            if (--open == 0)
                return true;
            break;
        default:
            break;
        }
    }
    // atEnd() is also true after a parse error, so broken markup leaves the loop here too.
    return Fail(QStringLiteral("unexpected end of document"));
}

bool ReadContext::ReadText(QString& text)
{
    // A child element inside the text is an error and is not skipped.
    QString read = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (r.hasError())
        return false;
    // An element that is there but empty gives an empty string that is not null, so it can be told
    // from a value never read.
    text = read.isNull() ? QStringLiteral("") : std::move(read);
    return true;
}

Result CheckMarkup(const QByteArray& bytes)
{
    const char* d = bytes.constData();
    const qsizetype n = bytes.size();
    auto startsAt = [&](qsizetype i, const char* text) {
        const qsizetype length = qsizetype(std::strlen(text));
        return i + length <= n && std::memcmp(d + i, text, size_t(length)) == 0;
    };
    // Past the end of a construct, or n when it never ends (the parser then reports it).
    auto after = [&](qsizetype from, const char* end) {
        const qsizetype at = bytes.indexOf(end, from);
        return at < 0 ? n : at + qsizetype(std::strlen(end));
    };
    auto refuse = [&](qsizetype at, const QString& what) {
        // With '<' at index 5 of "ab\ncd<", the line starts at 3 and the column is 3. Index 0 is
        // handled apart because lastIndexOf takes -1 to mean the last byte.
        const qsizetype lineStart = at > 0 ? bytes.lastIndexOf('\n', at - 1) + 1 : 0;
        return Result::Fail(QStringLiteral("ER_file_unreadable"), QStringLiteral("line %1, column %2: %3")
                                                                      .arg(bytes.left(at).count('\n') + 1)
                                                                      .arg(at - lineStart + 1)
                                                                      .arg(what));
    };
    qsizetype i = 0;
    while (i < n) {
        const char* open = static_cast<const char*>(std::memchr(d + i, '<', size_t(n - i)));
        if (!open)
            break;
        i = open - d;
        // Comments and CDATA also begin with "<!", so they must be tested before it. They are
        // passed over whole, so a '<' or '=' inside them is not taken for markup.
        if (startsAt(i, "<!--")) {
            i = after(i + 4, "-->");
        } else if (startsAt(i, "<![CDATA[")) {
            i = after(i + 9, "]]>");
        } else if (startsAt(i, "<?")) {
            i = after(i + 2, "?>");
        } else if (startsAt(i, "<!")) {
            return refuse(i, QStringLiteral("document type declarations are not accepted"));
        } else {
            // A tag: every attribute has one '=' outside quotes.
            const qsizetype start = i;
            int attributes = 0;
            char quote = 0;
            for (++i; i < n; ++i) {
                const char c = d[i];
                // Inside quotes only the same quote counts, so <a t="x>y='z'"> is one tag with one
                // attribute.
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++attributes > MaxAttributes)
                        return refuse(start, QStringLiteral("an element with more than %1 attributes").arg(MaxAttributes));
                } else if (c == '>') {
                    break;
                }
            }
            // Steps past the '>'. In a tag that never ends, i goes beyond n and the outer loop
            // stops.
            ++i;
        }
    }
    return Result::Ok();
}

// On success the reader stands on the root's start tag, ready for its content to be read.
bool FindRoot(QXmlStreamReader& r, const QString& rootName)
{
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            r.raiseError(QStringLiteral("document type declarations are not accepted"));
            return false;
        case QXmlStreamReader::StartElement:
            // name() leaves out the prefix, so the namespace is tested too; otherwise a root of
            // the same name from some namespace would pass.
            if (r.name() != rootName || !r.namespaceUri().isEmpty()) {
                r.raiseError(QStringLiteral("root element <%1> where <%2> was expected")
                                 .arg(r.qualifiedName().left(64).toString(), rootName));
                return false;
            }
            return true;
        default:
            break;
        }
    }
    // An error from the parser itself is kept, as it says more than this one.
    if (!r.hasError())
        r.raiseError(QStringLiteral("no root element"));
    return false;
}

// Reads on to the very end, so that broken markup after the root is found too. Comments and white
// space there are accepted.
bool FinishDocument(QXmlStreamReader& r)
{
    while (!r.atEnd()) {
        r.readNext();
        if (r.tokenType() == QXmlStreamReader::StartElement) {
            r.raiseError(QStringLiteral("content after the root element"));
            return false;
        }
    }
    return !r.hasError();
}

Result Failure(const QXmlStreamReader& r)
{
    return Result::Fail(QStringLiteral("ER_file_unreadable"), QStringLiteral("line %1, column %2: %3")
                                                                  .arg(r.lineNumber())
                                                                  .arg(r.columnNumber())
                                                                  .arg(r.errorString()));
}

void BeginDocument(QXmlStreamWriter& w, const QString& rootName)
{
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(rootName);
    // A namespace written right after a start element is declared on that element, so both must
    // follow the root's start and come before its content.
    w.writeNamespace(XsiNamespace, QStringLiteral("xsi"));
    w.writeNamespace(XsdNamespace, QStringLiteral("xsd"));
}

void EndDocument(QXmlStreamWriter& w)
{
    // Closes the innermost open element, which is the root only if the content has closed all of
    // its own.
    w.writeEndElement();
    w.writeEndDocument();
}

} // namespace VEXO::Serialization::XmlDetail
