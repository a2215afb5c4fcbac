#include "configuration/XmlNodes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QIODevice>
#include <QStringDecoder>
#include <QXmlStreamWriter>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace boxcraft {

const XmlNode* XmlNode::child(const QString& childName) const
{
    for (const XmlNode& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

namespace xmltext {

QChar userDecimalPoint(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    return point.size() == 1 ? point.front() : QChar(u'.');
}

QString realText(double value, QChar decimalPoint)
{
    // Plain digits wherever a person would write them, the exponent form only for the very large
    // and the very small; either way the shortest text that reads back to the same number.
    const double magnitude = std::fabs(value);
    const char format = (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e15)) ? 'f' : 'g';
    QString text = QString::number(value, format, QLocale::FloatingPointShortest);
    if (decimalPoint != u'.')
        text.replace(u'.', decimalPoint);
    return text;
}

QString integerText(qint64 value)
{
    return QString::number(value);
}

QString flagText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

std::optional<int> readInteger(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const int value = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> readReal(const QString& text, QChar userSeparator)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Whichever separator the writer's regional settings had: there are no thousands separators
    // in these files, so "," can only be a decimal separator.
    t.replace(u',', u'.');
    if (userSeparator != u'.' && userSeparator != u',')
        t.replace(userSeparator, u'.');
    for (QChar c : std::as_const(t))
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'+' && c != u'e' &&
            c != u'E')
            return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> readFlag(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const std::optional<double> number = readReal(t))
        return *number != 0;
    return std::nullopt;
}

std::optional<QDate> readDate(const QString& text, const QLocale& user)
{
    const QString t = text.trimmed();
    for (const QString& format : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy")}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid())
            return d;
    }
    const QDate d = user.toDate(t, QLocale::ShortFormat);
    if (d.isValid())
        return d;
    return std::nullopt;
}

QString storable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                out.append(text[i]);
                out.append(text[i + 1]);
                ++i;
            }
            continue;
        }
        if (QChar::isLowSurrogate(c))
            continue;
        const bool allowed =
            c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
        if (allowed)
            out.append(text[i]);
    }
    return out;
}

} // namespace xmltext

namespace {

// A value child's text, or null when there is no such child or it holds elements.
const QString* valueText(const XmlNode& parent, const QString& name)
{
    const XmlNode* c = parent.child(name);
    return c && c->holdsValue() ? &c->text : nullptr;
}

template <typename T, typename Reader>
bool readInto(const XmlNode& parent, const QString& name, T& target, Reader read)
{
    const QString* text = valueText(parent, name);
    if (!text)
        return false;
    const auto value = read(*text);
    if (!value)
        return false;
    target = *value;
    return true;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("XmlNodes", text);
}

// Where a document has too many attributes: a scan of the bytes that finds the start tags (past
// comments, CDATA sections, processing instructions and declarations) and counts each "=" outside
// quotes in them. Linear, and run before the parser: the check for repeated attributes takes the
// square of the count.
struct AttributeExcess
{
    qsizetype offset = -1;
    QString why;
};

AttributeExcess findAttributeExcess(const QByteArray& bytes, const XmlReadLimits& limits)
{
    const qsizetype n = bytes.size();
    auto skipPast = [&](qsizetype from, const char* end) {
        const qsizetype at = bytes.indexOf(end, from);
        return at < 0 ? n : at + qsizetype(std::strlen(end));
    };
    qint64 total = 0;
    qsizetype i = 0;
    while (i < n) {
        i = bytes.indexOf('<', i);
        if (i < 0)
            break;
        const QByteArrayView rest(bytes.constData() + i, n - i);
        if (rest.startsWith("<!--")) {
            i = skipPast(i + 4, "-->");
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
            continue;
        }
        if (rest.startsWith("<?")) {
            i = skipPast(i + 2, "?>");
            continue;
        }
        const bool startTag = !rest.startsWith("</") && !rest.startsWith("<!");
        int count = 0;
        char quote = 0;
        qsizetype j = i + 1;
        for (; j < n; ++j) {
            const char c = bytes[j];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=') {
                ++count;
            } else if (c == '>' || c == '<') {
                break;
            }
        }
        if (startTag) {
            if (count > limits.maxAttributesPerElement)
                return {i, tr("An element has more than %1 attributes.").arg(limits.maxAttributesPerElement)};
            total += count;
            if (total > limits.maxAttributes)
                return {i, tr("The file holds more than %1 attributes.").arg(limits.maxAttributes)};
        }
        i = j < n && bytes[j] == '<' ? j : j + 1;
    }
    return {};
}

} // namespace

bool GetXMLNodeInteger(const XmlNode& parent, const QString& name, int& target)
{
    return readInto(parent, name, target, [](const QString& t) { return xmltext::readInteger(t); });
}

bool GetXMLNodeExtended(const XmlNode& parent, const QString& name, double& target)
{
    return readInto(parent, name, target, [](const QString& t) { return xmltext::readReal(t); });
}

bool GetXMLNodeBoolean(const XmlNode& parent, const QString& name, bool& target)
{
    return readInto(parent, name, target, [](const QString& t) { return xmltext::readFlag(t); });
}

bool GetXMLNodeString(const XmlNode& parent, const QString& name, QString& target)
{
    const QString* text = valueText(parent, name);
    if (!text)
        return false;
    target = *text;
    return true;
}

bool GetXMLNodeDate(const XmlNode& parent, const QString& name, QDate& target)
{
    return readInto(parent, name, target, [](const QString& t) { return xmltext::readDate(t); });
}

XmlNode& AddXMLNodeEx(XmlNode& parent, const QString& name, const QVariant& value, QChar decimalPoint)
{
    XmlNode node;
    node.name = name;
    switch (value.typeId()) {
    case QMetaType::Bool:
        node.text = xmltext::flagText(value.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        node.text = xmltext::integerText(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        node.text = xmltext::realText(value.toDouble(), decimalPoint);
        break;
    case QMetaType::QDate:
        node.text = xmltext::dateText(value.toDate());
        break;
    default:
        node.text = value.toString();
        break;
    }
    parent.children.append(std::move(node));
    return parent.children.last();
}

namespace {

// Line and column (from 1, the column in UTF-16 units as the user's editor counts them) of byte
// offsets asked for in increasing order: the bytes are walked once in all. A document without
// carriage returns (the program writes none) jumps from line feed to line feed and counts
// characters only on the line it stops on.
class Positions
{
public:
    explicit Positions(QByteArrayView bytes) : m_bytes(bytes), m_returns(bytes.contains('\r')) {}

    void moveTo(qsizetype offset)
    {
        offset = std::clamp(offset, m_at, m_bytes.size());
        if (m_returns) {
            for (; m_at < offset; ++m_at) {
                const char c = m_bytes[m_at];
                if (c == '\n' || (c == '\r' && (m_at + 1 == m_bytes.size() || m_bytes[m_at + 1] != '\n')))
                    newLine();
                else
                    m_column += width(c);
            }
            return;
        }
        const char* const data = m_bytes.data();
        while (const void* found = std::memchr(data + m_at, '\n', size_t(offset - m_at))) {
            m_at = static_cast<const char*>(found) - data + 1;
            newLine();
        }
        for (; m_at < offset; ++m_at)
            m_column += width(m_bytes[m_at]);
    }
    qint64 line() const { return m_line; }
    qint64 column() const { return m_column; }

private:
    void newLine()
    {
        ++m_line;
        m_column = 1;
    }
    // A UTF-8 sequence counts at its first byte; four bytes are a surrogate pair.
    static int width(char c)
    {
        const auto u = static_cast<unsigned char>(c);
        return (u & 0xC0) == 0x80 ? 0 : u >= 0xF0 ? 2 : 1;
    }

    QByteArrayView m_bytes;
    bool m_returns;
    qsizetype m_at = 0;
    qint64 m_line = 1;
    qint64 m_column = 1;
};

// What XML lets a document hold: well-formed UTF-8 of characters other than the control ones
// (tab, line feed and carriage return aside), surrogates, U+FFFE and U+FFFF. The offset of the
// first that is not, -1 when all are. The parser takes any byte; a character the writer could not
// write back would make a file that reads differently once saved.
qsizetype firstBadCharacter(QByteArrayView bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Eight bytes at a time while none is past ASCII or below a space.
        constexpr quint64 kHigh = 0x8080808080808080ULL, kSpaces = 0x2020202020202020ULL;
        quint64 word = 0;
        if (i + 8 <= n &&
            (std::memcpy(&word, b + i, 8), ((word | ((word - kSpaces) & ~word)) & kHigh) == 0)) {
            i += 8;
            continue;
        }
        const unsigned char c = b[i];
        if (c >= 0x20 && c < 0x80) {
            ++i;
            continue;
        }
        if (c < 0x20) {
            if (c != '\t' && c != '\n' && c != '\r')
                return i;
            ++i;
            continue;
        }
        int length = 0;
        char32_t u = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            u = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            u = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            u = c & 0x07;
        } else {
            return i;
        }
        if (i + length > n)
            return i;
        for (int k = 1; k < length; ++k) {
            if ((b[i + k] & 0xC0) != 0x80)
                return i;
            u = (u << 6) | (b[i + k] & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (u < kLeast[length] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF) || u == 0xFFFE || u == 0xFFFF)
            return i;
        i += length;
    }
    return -1;
}

bool isXmlCharacter(char32_t u)
{
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD) ||
           (u >= 0x10000 && u <= 0x10FFFF);
}

enum class Reference { Fine, Undefined, Malformed };

// Resolves the references in a text as the parser left it (XML's five entities and character
// references; a document without a DTD defines no others), appending the result when `out` is
// given. The parser is told not to resolve them itself because it lets an unknown one through.
Reference resolveReferences(const char* text, QString* out)
{
    const char* chunk = text;
    const char* p = text;
    auto flush = [&](const char* to) {
        if (out && to > chunk)
            out->append(QString::fromUtf8(chunk, to - chunk));
    };
    while ((p = std::strchr(p, '&'))) {
        flush(p);
        const char* semicolon = std::strchr(p, ';');
        if (!semicolon)
            return Reference::Malformed;
        const std::string_view name(p + 1, semicolon - p - 1);
        char32_t u = 0;
        if (name == "lt")
            u = '<';
        else if (name == "gt")
            u = '>';
        else if (name == "amp")
            u = '&';
        else if (name == "apos")
            u = '\'';
        else if (name == "quot")
            u = '"';
        else if (name.size() > 1 && name.front() == '#') {
            const bool hex = name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            if (digits.empty() || digits.size() > 8)
                return Reference::Malformed;
            for (char d : digits) {
                const int v = d >= '0' && d <= '9'          ? d - '0'
                              : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                              : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                            : -1;
                if (v < 0)
                    return Reference::Malformed;
                u = u * (hex ? 16 : 10) + char32_t(v);
            }
            if (!isXmlCharacter(u))
                return Reference::Malformed;
        } else {
            // A name, so a reference to an entity no declaration defines; anything else is no
            // reference at all.
            const bool isName = !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
                return std::strchr(" \t\r\n&<>\"'", c) != nullptr;
            });
            return isName ? Reference::Undefined : Reference::Malformed;
        }
        if (out)
            out->append(QString::fromUcs4(&u, 1));
        p = chunk = semicolon + 1;
    }
    flush(text + std::strlen(text));
    return Reference::Fine;
}

// The document in the encoding the parser is given: UTF-8. A document in another encoding (by its
// byte order mark or its declaration) is converted; null when that encoding is unknown.
std::optional<QByteArray> utf8Document(const QByteArray& bytes, QString* encodingName)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        return bytes.sliced(3);
    if (const auto encoding = QStringConverter::encodingForData(view, u'<');
        encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decode(*encoding);
        return QString(decode(view)).toUtf8();
    }
    if (!view.startsWith("<?xml"))
        return bytes;
    const qsizetype end = view.indexOf("?>");
    const QByteArrayView declaration = view.first(end < 0 ? view.size() : end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return bytes;
    QByteArrayView rest = declaration.sliced(at + 8).trimmed();
    if (!rest.startsWith('=') || rest.size() < 2)
        return bytes;
    rest = rest.sliced(1).trimmed();
    const char quote = rest.isEmpty() ? 0 : rest.front();
    const qsizetype close = quote == '"' || quote == '\'' ? rest.indexOf(quote, 1) : -1;
    if (close < 0)
        return bytes;
    const QByteArray name = rest.sliced(1, close - 1).toByteArray();
    if (name.compare("utf-8", Qt::CaseInsensitive) == 0 || name.compare("utf8", Qt::CaseInsensitive) == 0)
        return bytes;
    QStringDecoder decode(name.constData());
    if (!decode.isValid()) {
        *encodingName = QString::fromLatin1(name);
        return std::nullopt;
    }
    return QString(decode(view)).toUtf8();
}

// The parsed document as XmlNodes, with the limits on depth and elements and the checks the parser
// leaves out.
class TreeBuilder
{
public:
    TreeBuilder(QByteArrayView bytes, const XmlReadLimits& limits) : m_positions(bytes), m_limits(limits) {}

    bool build(const pugi::xml_node& element, int depth, XmlNode& out)
    {
        const qsizetype at = element.offset_debug() - 1; // the "<"
        if (depth > m_limits.maxDepth)
            return fail(at, tr("Elements are nested more than %1 levels deep.").arg(m_limits.maxDepth));
        if (++m_elements > m_limits.maxElements)
            return fail(at, tr("The file holds more than %1 elements.").arg(m_limits.maxElements));
        out.name = name(element.name());
        m_positions.moveTo(at);
        out.line = m_positions.line();
        out.column = m_positions.column();
        for (auto a = element.first_attribute(); a; a = a.next_attribute()) {
            if (std::strchr(a.value(), '<'))
                return fail(at, notWellFormed(tr("\"<\" in an attribute value")));
            if (!checkReferences(a.value(), nullptr, at))
                return false;
            for (auto b = element.first_attribute(); b != a; b = b.next_attribute())
                if (std::strcmp(a.name(), b.name()) == 0)
                    return fail(at, notWellFormed(tr("an attribute is repeated")));
        }
        qsizetype elements = 0;
        for (auto c = element.first_child(); c; c = c.next_sibling())
            elements += c.type() == pugi::node_element;
        out.children.reserve(elements);
        for (auto c = element.first_child(); c; c = c.next_sibling()) {
            switch (c.type()) {
            case pugi::node_element:
                out.children.append(XmlNode());
                if (!build(c, depth + 1, out.children.last()))
                    return false;
                break;
            case pugi::node_pcdata:
                // The layout between an element's children is no value: only a childless
                // element's text is one.
                if (!checkReferences(c.value(), elements == 0 ? &out.text : nullptr, c.offset_debug()))
                    return false;
                break;
            case pugi::node_cdata:
                if (elements == 0)
                    out.text += QString::fromUtf8(c.value());
                break;
            case pugi::node_doctype:
                return fail(c.offset_debug(), notWellFormed(tr("a document type inside an element")));
            default:
                break;
            }
        }
        return true;
    }

    bool fail(qsizetype at, const QString& why)
    {
        m_error = why;
        m_errorAt = at;
        return false;
    }
    const QString& error() const { return m_error; }
    qsizetype errorAt() const { return m_errorAt; }

private:
    // A document names a few dozen elements thousands of times: each name is held once. (Qt's
    // own hash of a byte view cost a quarter of the whole read here.)
    QString name(const char* text)
    {
        const std::string_view key(text);
        auto it = m_names.find(key);
        if (it == m_names.end())
            it = m_names.emplace(key, QString::fromUtf8(key.data(), qsizetype(key.size()))).first;
        return it->second;
    }

    bool checkReferences(const char* text, QString* out, qsizetype at)
    {
        switch (resolveReferences(text, out)) {
        case Reference::Fine:
            return true;
        case Reference::Undefined:
            return fail(at, tr("The file refers to an entity that is not defined."));
        case Reference::Malformed:
            break;
        }
        return fail(at, notWellFormed(tr("a reference names no character")));
    }

    static QString notWellFormed(const QString& why)
    {
        return tr("The file is not well-formed XML: %1.").arg(why);
    }

    Positions m_positions;
    const XmlReadLimits& m_limits;
    std::unordered_map<std::string_view, QString> m_names;
    int m_elements = 0;
    QString m_error;
    qsizetype m_errorAt = -1;
};

} // namespace

XmlReadResult readXmlDocument(const QByteArray& bytes, const XmlReadLimits& limits)
{
    XmlReadResult result;
    if (bytes.size() > limits.maxBytes) {
        result.error = tr("The file is larger than %1 MB; a configuration is far smaller.")
                           .arg(limits.maxBytes / (1024 * 1024));
        return result;
    }
    QString encoding;
    const std::optional<QByteArray> utf8 = utf8Document(bytes, &encoding);
    if (!utf8) {
        result.error = tr("The file is not well-formed XML: its encoding %1 is not supported.").arg(encoding);
        result.line = 1;
        result.column = 1;
        return result;
    }
    const QByteArray& text = *utf8;
    auto refuse = [&](qsizetype at, const QString& why) {
        Positions where(text);
        where.moveTo(at);
        result.error = why;
        result.line = where.line();
        result.column = where.column();
        result.root = XmlNode();
        return result;
    };
    if (const AttributeExcess excess = findAttributeExcess(text, limits); excess.offset >= 0)
        return refuse(excess.offset, excess.why);
    const QString notWellFormed = tr("The file is not well-formed XML: %1.");
    if (const qsizetype bad = firstBadCharacter(text); bad >= 0)
        return refuse(bad, notWellFormed.arg(tr("a character XML does not allow")));
    const QString dtd = tr("The file declares a document type (DTD); a configuration never has one.");

    // The whole document at once. References are resolved here, not by the parser (see
    // resolveReferences); a DTD is kept only to be refused; a fragment, so that text outside the
    // root element is seen and refused.
    pugi::xml_document doc;
    const unsigned options = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata |
                             pugi::parse_doctype | pugi::parse_fragment;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.constData(), size_t(text.size()), options, pugi::encoding_utf8);
    if (parsed.status == pugi::status_bad_doctype)
        return refuse(parsed.offset, dtd);
    if (!parsed) {
        QString why = QString::fromUtf8(parsed.description()).trimmed();
        while (why.endsWith(u'.'))
            why.chop(1);
        return refuse(parsed.offset, notWellFormed.arg(why));
    }
    pugi::xml_node root;
    for (auto c = doc.first_child(); c; c = c.next_sibling()) {
        const qsizetype at = c.offset_debug();
        switch (c.type()) {
        case pugi::node_doctype:
            return refuse(at, dtd);
        case pugi::node_element:
            if (root)
                return refuse(at - 1, notWellFormed.arg(tr("Extra content at end of document")));
            root = c;
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata: {
            // The layout around the root is no content; its first other character is.
            const QByteArrayView value(c.value());
            qsizetype first = 0;
            while (c.type() == pugi::node_pcdata && first < value.size() &&
                   std::strchr(" \t\r\n", value[first]))
                ++first;
            if (first == value.size() && c.type() == pugi::node_pcdata)
                break;
            return refuse(at + first, notWellFormed.arg(root ? tr("Extra content at end of document")
                                                             : tr("Start tag expected")));
        }
        default:
            break;
        }
    }
    if (!root)
        return refuse(text.size(), notWellFormed.arg(tr("Premature end of document")));
    TreeBuilder builder(text, limits);
    if (!builder.build(root, 1, result.root))
        return refuse(builder.errorAt(), builder.error());
    result.ok = true;
    return result;
}

XmlReadResult readXmlDocument(QIODevice& in, const XmlReadLimits& limits)
{
    const QByteArray bytes = in.read(limits.maxBytes + 1);
    return readXmlDocument(bytes, limits);
}

namespace {

void writeText(QXmlStreamWriter& w, const QString& text)
{
    // XML readers turn a carriage return into a line feed unless it comes as a reference.
    const QStringList parts = xmltext::storable(text).split(u'\r');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            w.writeEntityReference(QStringLiteral("#13"));
        if (!parts[i].isEmpty())
            w.writeCharacters(parts[i]);
    }
}

void writeNode(QXmlStreamWriter& w, const XmlNode& node)
{
    w.writeStartElement(node.name);
    if (node.children.isEmpty())
        writeText(w, node.text);
    for (const XmlNode& c : node.children)
        writeNode(w, c);
    w.writeEndElement();
}

} // namespace

bool writeXmlDocument(const XmlNode& root, QIODevice& out)
{
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    writeNode(w, root);
    w.writeEndDocument();
    return !w.hasError();
}

QByteArray xmlDocumentBytes(const XmlNode& root)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeXmlDocument(root, buffer);
    return bytes;
}

} // namespace boxcraft
