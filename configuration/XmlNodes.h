#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

class QIODevice;

namespace boxcraft {

// One element of a small XML document: its name, its text and the elements inside it. Attributes
// are not kept: the documents this reads carry everything as element text.
struct XmlNode
{
    QString name;
    QString text;
    QList<XmlNode> children;
    // Where the element starts in the file it was read from.
    qint64 line = 0;
    qint64 column = 0;

    // The first child of that name; null when there is none.
    const XmlNode* child(const QString& childName) const;
    // Text and no elements inside: the element holds a value.
    bool holdsValue() const { return children.isEmpty(); }
};

// Conversions between values and element texts. Reals are written in the shortest form that
// reads back to the same number, with the decimal separator given; they are read with "," or "."
// (or the user's own separator), never with thousands separators. Integers are decimal with an
// optional sign. Flags are "True"/"False" (any case) or numbers, 0 meaning false. Dates are
// written "dd.mm.yyyy" and read in that form or in the user's short date form.
namespace xmltext {
// The decimal separator of the user's regional settings ("." when it is not a single character).
QChar userDecimalPoint(const QLocale& locale = QLocale());
QString realText(double value, QChar decimalPoint);
QString integerText(qint64 value);
QString flagText(bool value);
QString dateText(const QDate& date);
std::optional<int> readInteger(const QString& text);
std::optional<double> readReal(const QString& text, QChar userSeparator = userDecimalPoint());
std::optional<bool> readFlag(const QString& text);
std::optional<QDate> readDate(const QString& text, const QLocale& user = QLocale());
// The text without the characters an XML document cannot hold (control characters other than
// tab, line feed and carriage return; unpaired surrogates; U+FFFE, U+FFFF).
QString storable(const QString& text);
} // namespace xmltext

// The readers of a loaded document. Each finds the first child of `parent` with that name; when
// there is none, or its text does not convert, it returns false and leaves `target` as it was;
// otherwise it sets `target` and returns true.
bool GetXMLNodeInteger(const XmlNode& parent, const QString& name, int& target);
bool GetXMLNodeExtended(const XmlNode& parent, const QString& name, double& target);
bool GetXMLNodeBoolean(const XmlNode& parent, const QString& name, bool& target);
bool GetXMLNodeString(const XmlNode& parent, const QString& name, QString& target);
bool GetXMLNodeDate(const XmlNode& parent, const QString& name, QDate& target);

// Appends a child element whose text is the value as text: an integer in decimal, a real with
// `decimalPoint`, a flag as "True"/"False", a date as "dd.mm.yyyy", a text as it is.
XmlNode& AddXMLNodeEx(XmlNode& parent, const QString& name, const QVariant& value,
                      QChar decimalPoint = xmltext::userDecimalPoint());

// What a document may be before it is refused: files from outside are read whole into memory.
struct XmlReadLimits
{
    qint64 maxBytes = 16 * 1024 * 1024;
    int maxDepth = 32;
    int maxElements = 250'000;
    // Attributes are not kept, but the reader still checks each against the others of its element
    // (a repeated one is refused), a cost that grows with the square of their number: they are
    // counted, per element and in all, before the parser sees the document.
    int maxAttributesPerElement = 64;
    int maxAttributes = 250'000;
};

struct XmlReadResult
{
    bool ok = false;
    // Why the document was refused, and where the reader stopped (line and column from 1; 0 when
    // it did not get that far).
    QString error;
    qint64 line = 0;
    qint64 column = 0;
    XmlNode root;
};

// Reads a whole document. A document type declaration (DTD) is refused: these documents never
// have one, and it is the way to entities that expand without bound.
XmlReadResult readXmlDocument(const QByteArray& bytes, const XmlReadLimits& limits = {});
// Reads at most limits.maxBytes from the device; a larger input is refused without reading it all.
XmlReadResult readXmlDocument(QIODevice& in, const XmlReadLimits& limits = {});

// Writes the tree as UTF-8 with an XML declaration, indented. Texts keep every character they
// can hold (carriage returns are written as character references, so "\r\n" comes back as it
// was); false when the device refuses the bytes.
bool writeXmlDocument(const XmlNode& root, QIODevice& out);
QByteArray xmlDocumentBytes(const XmlNode& root);

} // namespace boxcraft
