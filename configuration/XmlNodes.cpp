#include "configuration/XmlNodes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <cstring>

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
// quotes in them. Linear, and run before the parser, which would take the square of the count.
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

XmlReadResult readXmlDocument(const QByteArray& bytes, const XmlReadLimits& limits)
{
    XmlReadResult result;
    if (bytes.size() > limits.maxBytes) {
        result.error = tr("The file is larger than %1 MB; a configuration is far smaller.")
                           .arg(limits.maxBytes / (1024 * 1024));
        return result;
    }
    if (const AttributeExcess excess = findAttributeExcess(bytes, limits); excess.offset >= 0) {
        const QByteArrayView before(bytes.constData(), excess.offset);
        const qsizetype lineStart = before.lastIndexOf('\n') + 1;
        result.error = excess.why;
        result.line = before.count('\n') + 1;
        result.column = QString::fromUtf8(before.sliced(lineStart)).size() + 1;
        return result;
    }
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    auto refuse = [&](const QString& why) {
        result.error = why;
        result.line = reader.lineNumber();
        result.column = reader.columnNumber();
        result.root = XmlNode();
        return result;
    };
    QList<XmlNode> open; // the elements entered and not yet left, outermost first
    // A document names a few dozen elements thousands of times: each name is held once.
    QHash<QStringView, QString> names;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return refuse(tr("The file declares a document type (DTD); a configuration never has one."));
        case QXmlStreamReader::EntityReference:
            return refuse(tr("The file refers to an entity that is not defined."));
        case QXmlStreamReader::StartElement: {
            if (open.size() >= limits.maxDepth)
                return refuse(tr("Elements are nested more than %1 levels deep.").arg(limits.maxDepth));
            if (++elements > limits.maxElements)
                return refuse(tr("The file holds more than %1 elements.").arg(limits.maxElements));
            XmlNode node;
            auto name = names.constFind(reader.name());
            if (name == names.cend()) {
                const QString held = reader.name().toString();
                name = names.insert(QStringView(held), held);
            }
            node.name = *name;
            node.line = reader.lineNumber();
            node.column = reader.columnNumber();
            open.append(std::move(node));
            break;
        }
        case QXmlStreamReader::Characters:
            // The layout between an element's children is no value: only a childless element's
            // text is one.
            if (!open.isEmpty() && (open.last().children.isEmpty() || !reader.isWhitespace()))
                open.last().text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            XmlNode node = open.takeLast();
            if (open.isEmpty())
                result.root = std::move(node);
            else
                open.last().children.append(std::move(node));
            break;
        }
        default:
            break;
        }
    }
    if (reader.hasError()) {
        // The parser's own texts mostly end with a full stop, not all of them.
        QString why = reader.errorString().trimmed();
        while (why.endsWith(u'.'))
            why.chop(1);
        return refuse(tr("The file is not well-formed XML: %1.").arg(why));
    }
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
