/*
 * Checks the shipped translation tables against each other and against the keys that the C++
 * sources name. One path parses each table, counts its keys and compares the key sets in both
 * directions. The other path walks the source tree, pulls string literals out of each file with a
 * small scanner, keeps those shaped like a text key and looks them up in both tables. Paths come
 * from a compile-time data directory, with the sources expected in a sibling src folder. The last
 * test checks the scanner itself, since the key check is only as good as the literals it finds.
 */
#include "core/LocalizationManager.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

using VEXO::Utilities::LocalizationManager;

namespace {

const QString kDataDir = QStringLiteral(VEXO_SOURCE_DATA_DIR);
// The macro must expand to a string literal, because the compiler joins it with the relative part
// here.
const QString kSourceDir = QStringLiteral(VEXO_SOURCE_DATA_DIR "/../src");
const QStringList kTables = {QStringLiteral("content-EN"), QStringLiteral("content-FR")};

// Keys in file order, with the number of times each appears.
std::map<QString, int> ReadKeys(const QString& name, QString* error)
{
    std::map<QString, int> keys;
    QFile file(kDataDir + QLatin1Char('/') + name + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        // An unreadable or malformed table gives an empty map along with the error text, so the
        // caller's emptiness check fails as well.
        return keys;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError) {
        *error = parse.errorString() + QStringLiteral(" at offset ") + QString::number(parse.offset);
        return keys;
    }
    // A missing or non-array "items" turns into an empty array, so such a table yields no keys and
    // no error text; the caller has to check for emptiness.
    for (const QJsonValue& item : document.object().value(QStringLiteral("items")).toArray()) {
        const QJsonObject entry = item.toObject();
        // Counting array entries directly is what reveals repeats; a plain lookup table would keep
        // one value and hide them.
        ++keys[entry.value(QStringLiteral("key")).toString()];
        // Blank values are appended to the error instead of ending the read, so one run names all
        // of them.
        if (entry.value(QStringLiteral("value")).toString().trimmed().isEmpty())
            *error += QStringLiteral(" empty value for ") + entry.value(QStringLiteral("key")).toString();
    }
    return keys;
}

// The contents of the string literals of a C++ source, comments left out.
QStringList StringLiterals(const QString& source)
{
    QStringList literals;
    // A one-pass state machine: quotes matter only in Code, and comment marks inside a string do
    // not open a comment.
    enum { Code, Line, Block, String, Char } state = Code;
    QString current;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        // A null character stands in past the end, so looking ahead from the last character stays
        // in range.
        const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == QLatin1Char('/') && next == QLatin1Char('/')) state = Line;
            else if (c == QLatin1Char('/') && next == QLatin1Char('*')) state = Block, ++i;
            else if (c == QLatin1Char('"')) state = String, current.clear();
            else if (c == QLatin1Char('\'')) state = Char;
            break;
        case Line:
            if (c == QLatin1Char('\n')) state = Code;
            break;
        case Block:
            // Skipping the slash keeps it from pairing with a following slash or star and opening
            // another comment.
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) state = Code, ++i;
            break;
        case String:
            // The backslash and the character after it are taken together, so an escaped quote
            // does not end the literal. Both are kept, which means the result is source spelling,
            // not the decoded text.
            if (c == QLatin1Char('\\')) current += c, current += next, ++i;
            else if (c == QLatin1Char('"')) state = Code, literals << current;
            else current += c;
            break;
        // Tracked so that a quote character such as '"' does not open a string and turn the rest
        // of the file inside out.
        case Char:
            if (c == QLatin1Char('\\')) ++i;
            else if (c == QLatin1Char('\'')) state = Code;
            break;
        }
    }
    return literals;
}

// Every text key that a source under src/ names in a string literal, with the first file naming it.
std::map<QString, QString> KeysUsedBySources()
{
    // Anchored at both ends, so the whole literal must be a key: "TO_saved" matches, while a bare
    // "TO_" or a sentence containing a key does not.
    static const QRegularExpression keyPattern(
        QStringLiteral("^(?:(?:GE|CP|PE|EP|TO|AL|ER|SB|ED|TT)_|Action_)[A-Za-z0-9_]+$"));
    std::map<QString, QString> used;
    QDirIterator it(kSourceDir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QString& literal : StringLiterals(QString::fromUtf8(file.readAll())))
            if (keyPattern.match(literal).hasMatch() && !used.count(literal))
                used[literal] = path.mid(kSourceDir.size() + 1);
    }
    return used;
}

TEST(LocalizationTables, BothTablesParseAndHoldTheSameKeysOnce)
{
    std::map<QString, std::map<QString, int>> tables;
    for (const QString& name : kTables) {
        QString error;
        tables[name] = ReadKeys(name, &error);
        EXPECT_TRUE(error.isEmpty()) << name.toStdString() << ": " << error.toStdString();
        EXPECT_FALSE(tables[name].empty()) << name.toStdString();
        QStringList repeated;
        for (const auto& [key, count] : tables[name])
            if (count > 1)
                repeated << key;
        EXPECT_TRUE(repeated.isEmpty())
            << name.toStdString() << " repeats: " << repeated.join(QStringLiteral(", ")).toStdString();
    }
    // Both orders of each pair are visited, because a key present only in English shows up only
    // when English is the outer table.
    for (const QString& name : kTables)
        for (const QString& other : kTables) {
            if (name == other)
                continue;
            QStringList missing;
            for (const auto& [key, count] : tables[name])
                if (!tables[other].count(key))
                    missing << key;
            EXPECT_TRUE(missing.isEmpty()) << other.toStdString() << ".json lacks keys that "
                                           << name.toStdString() << ".json has: "
                                           << missing.join(QStringLiteral(", ")).toStdString();
        }
}

TEST(LocalizationTables, EveryKeyTheCodeNamesIsInBothTables)
{
    const auto used = KeysUsedBySources();
    // Iterating over a folder that does not exist yields no files, and the test would then pass
    // without checking anything. A known header proves that the path is right.
    ASSERT_TRUE(QFile::exists(kSourceDir + QStringLiteral("/core/LocalizationManager.h"))) << kSourceDir.toStdString();
    for (const QString& name : kTables) {
        QHash<QString, QString> table;
        QString error;
        // Reads through the manager's own reader instead of ReadKeys, so the keys are checked as
        // the program would see them.
        ASSERT_TRUE(LocalizationManager::ReadTable(kDataDir + QLatin1Char('/') + name + QStringLiteral(".json"),
                                                   table, &error))
            << error.toStdString();
        QStringList missing;
        for (const auto& [key, file] : used)
            if (!table.contains(key))
                missing << key + QStringLiteral(" (") + file + QLatin1Char(')');
        EXPECT_TRUE(missing.isEmpty()) << "add these keys to data/" << name.toStdString() << ".json:\n  "
                                       << missing.join(QStringLiteral("\n  ")).toStdString();
    }
}

TEST(LocalizationTables, SourceScanFindsLiteralsAndSkipsComments)
{
    // Covers a line comment, a block comment, a quote in a character literal and escaped quotes.
    // If the character literal were misread, the literals on the next line would come out wrong.
    const QStringList found = StringLiterals(QStringLiteral(
        "// \"TO_in_comment\"\nauto a = QStringLiteral(\"TO_saved\"); /* \"GE_x\" */ char q = '\"';\n"
        "f(\"Action_Confirm\", \"say \\\"GE_no\\\"\");"));
    EXPECT_EQ(found, (QStringList{QStringLiteral("TO_saved"), QStringLiteral("Action_Confirm"),
                                  QStringLiteral("say \\\"GE_no\\\"")}));
}

} // namespace
