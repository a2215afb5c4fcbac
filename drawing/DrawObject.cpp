/*
 * Converts draw-object records to and from the "|"-separated text that carries them, and maps
 * object kinds and enclosure names to block libraries and block codes. TextBuilder writes the
 * fields in a fixed order, with floats formatted by formatFloat. TextToDrawObject reads them back
 * in the same order with a FieldReader and stops at the first numeric field that does not parse.
 * The writer's field order and the reader's must stay in step, or every later field shifts.
 */
#include "drawing/DrawObject.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace boxcraft {

// Fields are cleared one by one; assigning a default-constructed record would also clear the
// fields the header says are kept.
void ResetDrawObject(TRecDrawObject& r)
{
    r.nId = 0;
    r.nType = 0;
    r.nCount = 0;
    r.nColor = 0;
    r.nParentId = 0;
    r.nGroupNo = 0;
    r.nHeight = 0;
    r.nWidth = 0;
    r.nAngle = 0;
    r.nScale = 0;
    r.nOffset = 0;
    r.cPoint = {};
    r.cPoint1 = {};
    r.sTemplate.clear();
    r.sTemplateFile.clear();
    r.sName.clear();
    r.strMark.clear();
    for (QString& s : r.strValue)
        s.clear();
    r.bPlaced = false;
}

namespace {

// Writes a float into buf with four decimals and at most ten significant digits, "_" as the
// decimal separator. std::to_chars never consults a locale, so no process-wide setting is
// touched. Values that are not finite are written as 0: the text has no form for them.
int formatFloat(long double value, char* buf, int size)
{
    if (!std::isfinite(value))
        value = 0;
    const long double magnitude = std::fabs(value);
    int decimals = 4;
    if (magnitude >= 1) {
        // The integer digits decide how many decimals fit in ten significant digits: 12.34567 has
        // 2, so clamp(8, 0, 4) gives 4; 123456789.5 has 9, so it gets 1.
        const int integerDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
        decimals = std::clamp(10 - integerDigits, 0, 4);
    }
    long double rounded = value;
    if (magnitude >= 1e10L) {
        // Beyond ten integer digits the last ones are zeros, as ten significant digits allow.
        const long double unit = std::pow(10.0L, std::floor(std::log10(magnitude)) - 9);
        rounded = std::round(value / unit) * unit;
    }
    // Six bytes are held back for what is appended later: a "_" when there is no point, up to four
    // padding zeros, and the terminator.
    auto [end, ec] = std::to_chars(buf, buf + size - 6, rounded, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return static_cast<int>(std::strlen(std::strcpy(buf, "0_0000")));
    int n = static_cast<int>(end - buf);
    int point = -1;
    for (int i = 0; i < n; ++i)
        if (buf[i] == '.')
            point = i;
    // With 0 decimals the fixed format has no point, so "_" is appended: 12345678900 becomes
    // "12345678900_0000".
    if (point < 0) {
        buf[n] = '_';
        point = n++;
    } else {
        buf[point] = '_';
    }
    // Pads to exactly four decimals: "123456789_5" becomes "123456789_5000".
    while (n - point - 1 < 4)
        buf[n++] = '0';
    // A value that rounds to zero is written without its sign.
    if (buf[0] == '-') {
        // For example, -0.00001 is written by to_chars as "-0.0000", so only zeros and the
        // separator follow the sign.
        bool zero = true;
        for (int i = 1; i < n; ++i)
            if (buf[i] != '0' && buf[i] != '_')
                zero = false;
        if (zero) {
            // Moves the n - 1 bytes after the sign one place left, over the sign.
            std::memmove(buf, buf + 1, n - 1);
            --n;
        }
    }
    buf[n] = 0;
    return n;
}

// Joins fields in call order; sep puts a "|" before every field except the first.
class TextBuilder
{
public:
    TextBuilder() { m_out.reserve(256); }
    void sep()
    {
        if (!m_first)
            m_out.append('|');
        m_first = false;
    }
    void integer(long long v)
    {
        sep();
        char buf[24];
        // 24 bytes hold any long long, whose longest decimal form is 20 characters.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        m_out.append(buf, end - buf);
    }
    void boolean(bool v)
    {
        sep();
        // Booleans go as "1" or "0"; the reader treats any nonzero integer as true.
        m_out.append(v ? '1' : '0');
    }
    void real(long double v)
    {
        sep();
        char buf[64];
        const int n = formatFloat(v, buf, sizeof buf);
        m_out.append(buf, n);
    }
    void text(const QString& s)
    {
        sep();
        m_out.append(s.toUtf8());
    }
    // Moves the buffer out, so a builder is used for one record only.
    QByteArray take() { return std::move(m_out); }

private:
    QByteArray m_out;
    bool m_first = true;
};

// Field reader over the UTF-8 text: each field runs to the next "|" or to the end.
class FieldReader
{
public:
    explicit FieldReader(QByteArrayView text) : m_text(text) {}

    // The position steps past each field's bar. For "a|b" (size 3) the reads give "a" (pos 2),
    // then "b" (pos 4), then empty views. A trailing "|" yields one final empty field.
    QByteArrayView next()
    {
        if (m_pos > m_text.size())
            return {};
        const char* start = m_text.data() + m_pos;
        // An empty text has no data at all: nothing to search.
        const qsizetype rest = m_text.size() - m_pos;
        const auto* bar =
            rest > 0 ? static_cast<const char*>(std::memchr(start, '|', size_t(rest))) : nullptr;
        const qsizetype length = bar ? bar - start : m_text.size() - m_pos;
        const QByteArrayView field(start, length);
        m_pos += length + 1;
        return field;
    }

private:
    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

// from_chars rejects a leading "+", so it is skipped here. The whole field must be consumed and
// fit in an int: "3000000000", "12x" and "" all fail.
bool parseInteger(QByteArrayView field, int& out)
{
    const char* begin = field.data();
    const char* end = begin + field.size();
    if (begin != end && *begin == '+')
        ++begin;
    if (begin == end)
        return false;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

bool parseFloat(QByteArrayView field, long double& out)
{
    // Only sign, digits, one "_" and an exponent are accepted: "." (another separator), "inf"
    // and "nan" are not numbers of this text.
    char buf[128];
    // An empty field fails, and so does one too long for the buffer; the buffer needs no
    // terminator because from_chars takes an end pointer.
    if (field.isEmpty() || field.size() >= qsizetype(sizeof buf))
        return false;
    int n = 0;
    bool digits = false;
    for (char c : field) {
        // "_" becomes "." so that from_chars sees an ordinary decimal point.
        if (c == '_')
            c = '.';
        else if (c == '.')
            return false;
        else if (c >= '0' && c <= '9')
            digits = true;
        else if (c != '-' && c != '+' && c != 'e' && c != 'E')
            return false;
        buf[n++] = c;
    }
    // A field of signs or exponent letters alone, such as "-" or "e", has no digits and fails.
    if (!digits)
        return false;
    const char* begin = buf;
    if (*begin == '+')
        ++begin;
    long double value = 0;
    auto [ptr, ec] = std::from_chars(begin, buf + n, value);
    // Out-of-range text such as "1e99999" makes from_chars report an error and is rejected.
    if (ec != std::errc() || ptr != buf + n || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

} // namespace

QString DrawFloatToText(long double value)
{
    char buf[64];
    const int n = formatFloat(value, buf, sizeof buf);
    // formatFloat writes only ASCII, so reading it as Latin-1 is exact.
    return QString::fromLatin1(buf, n);
}

// The order is fixed: 27 leading fields (lead number through nItemId, with nOwnerId before
// nItemId), the 15 strValue entries, then strMark, which makes 43. TextToDrawObject reads the same
// order.
QByteArray DrawObjectToUtf8(const TRecDrawObject& r, int leadNumber)
{
    TextBuilder t;
    t.integer(leadNumber);
    t.integer(r.nId);
    t.integer(r.nType);
    t.text(r.sTemplate);
    t.text(r.sTemplateFile);
    t.text(r.sName);
    t.integer(r.nCount);
    t.integer(r.nColor);
    t.real(r.nHeight);
    t.real(r.nWidth);
    t.real(r.cPoint.X);
    t.real(r.cPoint.Y);
    t.real(r.nAngle);
    t.real(r.nScale);
    t.boolean(r.bPlaceAtLegend);
    t.integer(r.nParentId);
    t.real(r.cPoint1.X);
    t.real(r.cPoint1.Y);
    t.boolean(r.bValue1);
    t.boolean(r.bValue2);
    t.boolean(r.bValue3);
    t.boolean(r.bValue4);
    t.real(r.nOffset);
    t.real(r.nValue1);
    t.real(r.nValue2);
    t.integer(r.nOwnerId);
    t.integer(r.nItemId);
    for (const QString& s : r.strValue)
        t.text(s);
    t.text(r.strMark);
    return t.take();
}

QString DrawObjectToText(const TRecDrawObject& record, int leadNumber)
{
    return QString::fromUtf8(DrawObjectToUtf8(record, leadNumber));
}

DrawObjectParse TextToDrawObject(const QString& text)
{
    return TextToDrawObject(QByteArrayView(text.toUtf8()));
}

DrawObjectParse TextToDrawObject(QByteArrayView utf8)
{
    DrawObjectParse p;
    TRecDrawObject& r = p.record;
    FieldReader in(utf8);
    // The counter advances on every step, even after an error, so p.error is the failed field's
    // 1-based position in the fixed order.
    int field = 0;
    // Each step reads one field; the first that fails records its number and ends the reading.
    auto integer = [&](int& out) {
        ++field;
        if (p.error)
            return;
        if (!parseInteger(in.next(), out)) {
            out = 0;
            p.error = field;
        }
    };
    auto boolean = [&](bool& out) {
        int v = 0;
        integer(v);
        // A boolean is set only when its own integer parsed; a failed one stays false.
        if (!p.error)
            out = v != 0;
    };
    // Generic, so one step fills both the long double and the double fields; the cast narrows for
    // nOffset, nValue1 and nValue2. On failure the field keeps its default.
    auto real = [&](auto& out) {
        ++field;
        if (p.error)
            return;
        long double v = 0;
        if (!parseFloat(in.next(), v)) {
            p.error = field;
            return;
        }
        out = static_cast<std::remove_reference_t<decltype(out)>>(v);
    };
    auto text = [&](QString& out) {
        ++field;
        if (p.error)
            return;
        // Text fields never fail; past the end of the input they read as empty strings.
        out = QString::fromUtf8(in.next());
    };

    integer(p.leadNumber);
    integer(r.nId);
    integer(r.nType);
    text(r.sTemplate);
    text(r.sTemplateFile);
    text(r.sName);
    integer(r.nCount);
    integer(r.nColor);
    real(r.nHeight);
    real(r.nWidth);
    real(r.cPoint.X);
    real(r.cPoint.Y);
    real(r.nAngle);
    real(r.nScale);
    boolean(r.bPlaceAtLegend);
    integer(r.nParentId);
    real(r.cPoint1.X);
    real(r.cPoint1.Y);
    boolean(r.bValue1);
    boolean(r.bValue2);
    boolean(r.bValue3);
    boolean(r.bValue4);
    real(r.nOffset);
    real(r.nValue1);
    real(r.nValue2);
    integer(r.nOwnerId);
    integer(r.nItemId);
    for (QString& s : r.strValue)
        text(s);
    text(r.strMark);
    return p;
}

QString FourIntsToText(int a, int b, int c, int d)
{
    return QStringLiteral("%1|%2|%3|%4").arg(a).arg(b).arg(c).arg(d);
}

// The switch runs before the range checks, so its codes take precedence: 310, 315 and 322, which
// lie inside 100 to 400, go to box_options.dxf. For example, 45 gives cableglands.dxf and 600
// gives buses.dxf.
QString BlockLibraryForType(int t, const QString& ownFile)
{
    switch (t) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 10:
    case 20:
        return QStringLiteral("terminals.dxf");
    case 21:
    case 22:
    case 23:
    case 24:
        return ownFile;
    case 25:
        return QStringLiteral("boxes35.dxf");
    case 26:
        return QStringLiteral("boxes06.dxf");
    case 27:
        return QStringLiteral("boxes05.dxf");
    case 50:
    case 51:
    case 52:
        return QStringLiteral("acc.dxf");
    case 53:
        return QStringLiteral("cableglands.dxf");
    case 310:
    case 315:
    case 322:
        return QStringLiteral("box_options.dxf");
    default:
        break;
    }
    if (t >= 40 && t <= 47)
        return QStringLiteral("cableglands.dxf");
    if (t >= 54 && t <= 62)
        return QStringLiteral("mp.dxf");
    // Every control-element type of the catalogue (100 to 400: buttons, emergency stops,
    // switches, lights, potentiometers, meters) draws from the control-element library; the
    // title-block and option kinds inside that range were taken above.
    if (t >= 100 && t <= 400)
        return QStringLiteral("cc.dxf");
    if (t >= 600 && t <= 607)
        return QStringLiteral("buses.dxf");
    // Any type not matched above, including negative values, falls back to acc.dxf.
    return QStringLiteral("acc.dxf");
}

QString EnclosureBlockCode(const QString& name)
{
    QString code;
    code.reserve(name.size());
    for (QChar c : name)
        if (c != u' ' && c != u',' && c != u'-' && c != u'.' && c != u'/' && c != u'\\')
            code.append(c);
    // The prefix is replaced before the leading-1 rule, so "36.10" becomes "3610" and then "3410",
    // and "1 234-5" becomes "12345" and then "02345".
    if (code.startsWith(u"35") || code.startsWith(u"36"))
        code.replace(0, 2, QStringLiteral("34"));
    if (code.startsWith(u'1'))
        code[0] = u'0';
    return code;
}

} // namespace boxcraft
