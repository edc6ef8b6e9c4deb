/*
 * Turns the query texts of the Jet dialect into SQL for SQLite or PostgreSQL. A record source is
 * first looked up whole as a table name; failing that, a Parser splits it into tokens and reads it
 * as a SELECT query or a quoted table name, while a find criterion goes straight to the Parser.
 * The Parser moves one index forward through the tokens and appends values to a list in the order
 * it writes their placeholders, so the two match by position. It also notes facts about the
 * condition as it goes, so one Parser serves one text and one entry call.
 */
#include "catalogue/data/JetTranslator.h"

#include "catalogue/data/CatalogueSchema.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/JetFunctions.h"
#include "catalogue/data/JetLikePattern.h"
#include "catalogue/data/JetTokenizer.h"

namespace catalogue::data {

namespace {

using Kind = JetToken::Kind;

// Built on the first call and shared afterwards. The leading blank lets callers append the clause
// directly to a placeholder or a quoted column name.
const QString& collateClause()
{
    static const QString clause = QStringLiteral(" COLLATE ") + JetFunctions::textCollation;
    return clause;
}

// The server's deterministic ICU collation under which LIKE's regular
// expression matches: the case-blind jet_nocase cannot match patterns.
const QString kServerLikeCollation = QStringLiteral("jet_fold");
// The server's row number, the order of a table's rows.
const QString kServerRowOrder = QStringLiteral("rowid");

// Words that have a meaning in a query and so cannot name a column unquoted.
bool isReserved(const JetToken& t)
{
    static const QStringList words{"SELECT", "FROM", "WHERE", "ORDER", "BY",  "AND",  "OR",
                                   "NOT",    "LIKE", "IS",    "NULL",  "ASC", "DESC", "YES",
                                   "NO",     "TRUE", "FALSE", "ON",    "OFF"};
    // Bare words alone are tested, so a column called Order can still be named as [Order].
    return t.kind == Kind::Word && words.contains(t.text, Qt::CaseInsensitive);
}

// A recursive-descent reader of the Jet forms the program sends. It writes
// SQLite text as it reads; every value from the text becomes a bound value.
class Parser
{
public:
    // Keeps a reference to the text for error messages, so the string must outlive the parser. The
    // reading methods rely on the token list being non-empty and ending in an End token.
    Parser(const QString& text, SqlDialect dialect)
        : m_text(text), m_tokens(JetTokenizer::tokenize(text)), m_dialect(dialect)
    {}

    bool startsWithWord(const char* word) const { return m_tokens.front().isWord(word); }

    SqlQuery select()
    {
        SqlQuery query;
        expectWord("SELECT");
        expectSymbol("*");
        expectWord("FROM");
        query.table = tableName();
        // Set before WHERE and ORDER BY are read, because column names are looked up in this
        // table.
        m_table = query.table;
        if (acceptWord("WHERE")) {
            query.where = disjunction(query.whereValues);
            // The parts are handed out when the single equality is the whole WHERE. Parentheses do
            // not matter, so (Media = 'DVD') qualifies, but NOT Media = 'DVD' has one comparison
            // too and is kept out by m_combined.
            if (m_comparisons == 1 && !m_combined && !m_equalityColumn.isEmpty()) {
                query.equalityColumn = m_equalityColumn;
                query.equalityText = m_equalityText;
            }
        }
        if (acceptWord("ORDER")) {
            expectWord("BY");
            query.orderBy = orderTerms(query.sortTerms);
        }
        acceptSymbol(";");
        expectEnd();
        return query;
    }

    // Reads a source such as [Picture Format]. A bare word is refused here, because the caller has
    // already tried the whole text as a table name.
    QString onlyQuotedName()
    {
        if (current().kind != Kind::QuotedName)
            fail(QStringLiteral("it is neither a table of the catalogue nor a SELECT query"));
        const QString name = tableName();
        expectEnd();
        return name;
    }

    // An empty table lets the condition name columns of any catalogue table. The LIKE parts are
    // filled under the same rule as the equality parts in select().
    SqlCondition condition(const QString& table)
    {
        m_table = table;
        SqlCondition result;
        result.where = disjunction(result.values);
        expectEnd();
        if (m_comparisons == 1 && !m_combined && !m_likeColumn.isEmpty()) {
            result.likeColumn = m_likeColumn;
            result.likePattern = m_likePattern;
        }
        return result;
    }

private:
    const JetToken& current() const { return m_tokens.at(m_index); }
    // Stops at the last token, so current() stays valid however often the end is reached.
    void advance() { m_index = std::min(m_index + 1, m_tokens.size() - 1); }

    bool acceptWord(const char* word)
    {
        if (!current().isWord(word))
            return false;
        advance();
        return true;
    }
    bool acceptSymbol(const char* symbol)
    {
        if (!current().isSymbol(symbol))
            return false;
        advance();
        return true;
    }
    void expectWord(const char* word)
    {
        if (!acceptWord(word))
            fail(QStringLiteral("%1 was expected").arg(QString::fromLatin1(word).toUpper()));
    }
    void expectSymbol(const char* symbol)
    {
        if (!acceptSymbol(symbol))
            fail(QStringLiteral("\"%1\" was expected").arg(symbol));
    }
    void expectEnd()
    {
        if (current().kind != Kind::End)
            fail(QStringLiteral("the query should end here"));
    }

    // Quoting lifts the ban on reserved words, since the quotes already mark the token as a name.
    bool isName(const JetToken& t) const
    {
        return t.kind == Kind::QuotedName || (t.kind == Kind::Word && !isReserved(t));
    }

    QString tableName()
    {
        if (!isName(current()))
            fail(QStringLiteral("a table name was expected"));
        const QString table = CatalogueSchema::findTable(current().text.trimmed());
        if (table.isEmpty())
            fail(QStringLiteral("\"%1\" is not a table of the catalogue").arg(current().text));
        // Moves on after the checks, so that fail(), which reports the current token, points at
        // the name it refuses.
        advance();
        return table;
    }

    // The stored spelling of the column named here, quoted for SQLite.
    QString columnName() { return JetTranslator::quoteName(storedColumnName()); }

    // Besides returning the name, this records whether the column holds text. collation() and
    // likeTest() use that record, so they must run before another column is read.
    QString storedColumnName()
    {
        if (!isName(current()))
            fail(QStringLiteral("a column name was expected"));
        const QString name = current().text.trimmed();
        const QString column = m_table.isEmpty() ? CatalogueSchema::findColumnInAnyTable(name)
                                                 : CatalogueSchema::findColumn(m_table, name);
        if (column.isEmpty()) {
            fail(m_table.isEmpty()
                     ? QStringLiteral("\"%1\" is not a column of the catalogue").arg(name)
                     : QStringLiteral("\"%1\" is not a column of the table \"%2\"")
                           .arg(name, m_table));
        }
        advance();
        m_columnIsText = isTextColumn(column);
        return column;
    }

    // Text and date columns hold text; the server compares them under the
    // case-blind collation, and compares the others as they are.
    bool isTextColumn(const QString& column) const
    {
        // Without a given table, the first table in the catalogue's list that has the column
        // decides its kind.
        QString table = m_table;
        for (int t = 0; table.isEmpty() && t < CatalogueSchema::tableNames().size(); ++t) {
            if (!CatalogueSchema::findColumn(CatalogueSchema::tableNames().at(t), column).isEmpty())
                table = CatalogueSchema::tableNames().at(t);
        }
        const ColumnKind kind = CatalogueSchema::columnKind(table, column);
        return kind == ColumnKind::Text || kind == ColumnKind::Date;
    }

    bool onServer() const { return m_dialect == SqlDialect::PostgreSql; }
    // The collation a text comparison or sort of the last column read takes.
    QString collation() const
    {
        // PostgreSQL rejects COLLATE on a value of a type without collations, such as a number, so
        // the clause is dropped there. SQLite accepts it on any expression.
        return onServer() && !m_columnIsText ? QString() : collateClause();
    }

    // The lowest of three levels: OR joins conjunctions, AND joins negations, and NOT or
    // parentheses bind tightest. So a OR b AND c becomes (a OR (b AND c)), with the grouping
    // written out in the SQL.
    QString disjunction(QVariantList& values)
    {
        QString sql = conjunction(values);
        while (acceptWord("OR")) {
            m_combined = true;
            // The left side is complete before the right one is read, which keeps the bound values
            // in text order. The two-argument arg() fills both places in one pass, so a percent
            // sign inside either side is left alone.
            sql = QStringLiteral("(%1 OR %2)").arg(sql, conjunction(values));
        }
        return sql;
    }

    QString conjunction(QVariantList& values)
    {
        QString sql = negation(values);
        while (acceptWord("AND")) {
            m_combined = true;
            sql = QStringLiteral("(%1 AND %2)").arg(sql, negation(values));
        }
        return sql;
    }

    QString negation(QVariantList& values)
    {
        // Bounded, so that no text can exhaust the stack.
        constexpr int kDeepest = 64;
        // NOT and an opening parenthesis each come back here one level deeper, while chains of AND
        // and OR loop without adding depth. A comparison inside 63 parentheses is at depth 64 and
        // passes; one more pair fails.
        if (++m_depth > kDeepest)
            fail(QStringLiteral("conditions are nested too deeply"));
        QString sql;
        if (acceptWord("NOT")) {
            m_combined = true;
            sql = QStringLiteral("(NOT %1)").arg(negation(values));
        } else if (acceptSymbol("(")) {
            sql = disjunction(values);
            expectSymbol(")");
        } else {
            sql = comparison(values);
        }
        --m_depth;
        return sql;
    }

    QString comparison(QVariantList& values)
    {
        ++m_comparisons;
        const QString stored = storedColumnName();
        const QString column = JetTranslator::quoteName(stored);
        if (acceptWord("IS")) {
            const bool negated = acceptWord("NOT");
            expectWord("NULL");
            return QStringLiteral("(%1 IS %2NULL)").arg(column, negated ? "NOT " : "");
        }
        // This NOT stands between column and LIKE, as in Title NOT LIKE 'A*'. It does not set
        // m_combined, which is why the LIKE parts below are noted just for the form without it.
        const bool negated = acceptWord("NOT");
        if (acceptWord("LIKE")) {
            if (!negated && current().kind == Kind::String) {
                m_likeColumn = stored;
                m_likePattern = current().text;
            }
            return likeTest(column, negated, values);
        }
        if (negated)
            fail(QStringLiteral("LIKE was expected after NOT"));
        // Looked at now, because relation() moves past the operator.
        const bool equality = current().isSymbol("=");
        const QString sql = relation(column, values);
        // A number is bound as another type and Yes binds nothing, so neither counts as a text
        // equality. In a longer condition the first value may belong to an earlier comparison;
        // that does no harm, as select() ignores the parts once m_combined is set.
        if (equality && values.size() == 1 && values.front().typeId() == QMetaType::QString) {
            m_equalityColumn = stored;
            m_equalityText = values.front().toString();
        }
        return sql;
    }

    QString likeTest(const QString& column, bool negated, QVariantList& values)
    {
        if (current().kind != Kind::String)
            fail(QStringLiteral("a pattern in quotes was expected after LIKE"));
        const QString pattern = current().text;
        advance();
        if (onServer()) {
            values.append(JetLikePattern(pattern.toStdString()).regularExpression());
            // The server's ~* works on text, so a number column is cast before it is matched.
            const QString text =
                m_columnIsText ? column : QStringLiteral("CAST(%1 AS text)").arg(column);
            return QStringLiteral("(%1(%2 COLLATE %3 ~* ?))")
                .arg(negated ? "NOT " : "", text, kServerLikeCollation);
        }
        // SQLite gets the Jet pattern unchanged, since the registered function interprets it; the
        // server gets it rewritten as a regular expression.
        values.append(pattern);
        return QStringLiteral("(%1%2(%3, ?))")
            .arg(negated ? "NOT " : "", JetFunctions::likeFunction, column);
    }

    QString relation(const QString& column, QVariantList& values)
    {
        // These operators are spelled alike in both dialects, so the token can be copied into the
        // SQL. The list limits what can be copied that way.
        static const QStringList operators{"=", "<>", "<", ">", "<=", ">="};
        if (current().kind != Kind::Symbol || !operators.contains(current().text))
            fail(QStringLiteral("a comparison such as = or LIKE was expected"));
        const QString op = current().text;
        advance();
        return QStringLiteral("(%1 %2 %3)").arg(column, op, literal(values));
    }

    // Yes/No stand for the stored 0 and 1 of a yes/no column; text and numbers
    // are bound, never written into the SQL.
    QString literal(QVariantList& values)
    {
        if (acceptWord("YES") || acceptWord("TRUE") || acceptWord("ON"))
            return QStringLiteral("1");
        if (acceptWord("NO") || acceptWord("FALSE") || acceptWord("OFF"))
            return QStringLiteral("0");
        if (acceptWord("NULL"))
            return QStringLiteral("NULL");
        if (current().kind == Kind::String) {
            values.append(current().text);
            advance();
            // An explicit collation on one operand governs the whole comparison, so the column
            // itself needs none.
            return QStringLiteral("?") + collation();
        }
        const bool minus = acceptSymbol("-");
        if (current().kind != Kind::Number)
            fail(QStringLiteral("a value was expected"));
        // The sign is a token of its own and is joined on before conversion. That way
        // -9223372036854775808 still fits a 64-bit integer, though its digits without the sign do
        // not.
        values.append(number((minus ? QStringLiteral("-") : QString()) + current().text));
        advance();
        return QStringLiteral("?");
    }

    // 120 becomes an integer and 19.99 a double. A whole number too large for 64 bits falls
    // through to a double, losing exact digits, and the call fails when even a double cannot hold
    // it.
    QVariant number(const QString& text)
    {
        bool ok = false;
        if (!text.contains(u'.')) {
            const qlonglong whole = text.toLongLong(&ok);
            if (ok)
                return whole;
        }
        const double real = text.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("the number %1 is out of range").arg(text));
        return real;
    }

    QString orderTerms(QList<SortTerm>& sortTerms)
    {
        QStringList terms;
        do {
            const QString stored = storedColumnName();
            const bool descending = acceptWord("DESC");
            if (!descending)
                acceptWord("ASC");
            // Holds the terms the text gave, without the server's row-order term added below.
            sortTerms.append({stored, descending});
            // For SQLite, Title DESC gives "Title" COLLATE jet_nocase DESC.
            terms << JetTranslator::quoteName(stored) + collation() + direction(descending);
        } while (acceptSymbol(","));
        // Rows that sort alike keep the table's order, the same in every read.
        if (onServer())
            terms << kServerRowOrder;
        return terms.join(QStringLiteral(", "));
    }

    // Empty values come first, as in the file, where they are the smallest.
    QString direction(bool descending) const
    {
        // SQLite already treats NULL as the smallest value. PostgreSQL treats it as the largest,
        // so there the place of NULLs has to be spelled out for both directions.
        if (!onServer())
            return descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
        return descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" ASC NULLS FIRST");
    }

    [[noreturn]] void fail(const QString& why) const
    {
        const JetToken& t = current();
        // Positions count from 0 and the message from 1, so a fault in the first token is shown at
        // character 1.
        const QString where = t.kind == Kind::End
                                  ? QStringLiteral("at its end")
                                  : QStringLiteral("at character %1").arg(t.position + 1);
        throw DataError(QStringLiteral("The query text %1 is not understood: %2 (%3).")
                            .arg(JetTokenizer::quoteForMessage(m_text), why, where));
    }

    const QString& m_text;
    QVector<JetToken> m_tokens;
    qsizetype m_index = 0;
    QString m_table; // the table whose columns may be named; empty for any
    SqlDialect m_dialect;
    // Describes the column read last, not the whole condition.
    bool m_columnIsText = true;
    int m_depth = 0;
    // What the condition held: how many comparisons, whether AND, OR or NOT
    // combined them, the last `column = 'text'` and `column LIKE 'pattern'`.
    int m_comparisons = 0;
    bool m_combined = false;
    QString m_equalityColumn;
    QString m_equalityText;
    QString m_likeColumn;
    QString m_likePattern;
};

} // namespace

SqlQuery JetTranslator::translateRecordSource(const QString& source, SqlDialect dialect)
{
    const QString defaultOrder = dialect == SqlDialect::PostgreSql ? kServerRowOrder : QString();
    SqlQuery query;
    // Trying the whole text first lets Picture Format work without quotes, although the tokenizer
    // would see two words.
    query.table = CatalogueSchema::findTable(source.trimmed());
    if (query.table.isEmpty()) {
        if (source.trimmed().isEmpty())
            throw DataError(QStringLiteral("The record source is empty: it must name a table of "
                                           "the catalogue or be a SELECT query."));
        Parser parser(source, dialect);
        if (parser.startsWithWord("SELECT"))
            query = parser.select();
        else
            query.table = parser.onlyQuotedName();
    }
    // A query with its own ORDER BY already ends in the row order on the server. For SQLite the
    // default is empty, which leaves the table's own order.
    if (query.orderBy.isEmpty())
        query.orderBy = defaultOrder;
    return query;
}

QString JetTranslator::quoteName(const QString& name)
{
    QString quoted = name;
    // A quote inside the name is doubled, as SQL identifiers require: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

SqlCondition JetTranslator::translateCriteria(const QString& criteria)
{
    // The empty table name means any table, and the dialect falls to its default, SQLite.
    return translateCriteria(criteria, {});
}

SqlCondition JetTranslator::translateCriteria(const QString& criteria, const QString& table,
                                              SqlDialect dialect)
{
    if (criteria.trimmed().isEmpty())
        throw DataError(QStringLiteral("The search condition is empty."));
    // An unknown table must be refused here: its lookup gives an empty name, which the parser
    // would take as leave to use the columns of any table.
    const QString knownTable = CatalogueSchema::findTable(table);
    if (!table.isEmpty() && knownTable.isEmpty())
        throw DataError(QStringLiteral("\"%1\" is not a table of the catalogue.").arg(table));
    return Parser(criteria, dialect).condition(knownTable);
}

} // namespace catalogue::data
