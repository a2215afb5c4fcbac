/*
 * Stores and loads the eight registration details as separate text values in the per-user
 * settings, one section per field, named after its edit control. A table pairs each control name
 * with a pointer to the matching RegistrationDetails member, so writing and reading walk the same
 * list. Values are escaped on write so that multi-line text stays on one settings line, and
 * unescaped on read.
 */
#include "app/RegistrationStore.h"

#include "common/UserSettingsStore.h"

namespace boxcraft {

namespace {

struct Field
{
    const char* edit;
    // Pointer to member: details.*member selects this field on any RegistrationDetails object.
    QString RegistrationDetails::*member;
};

// In the order the details are written.
constexpr Field kFields[] = {
    {"edRegObject", &RegistrationDetails::object},
    {"edRegBuilding", &RegistrationDetails::building},
    {"edRegOrganization", &RegistrationDetails::organization},
    {"edRegUserName", &RegistrationDetails::userName},
    {"edRegPhone", &RegistrationDetails::phone},
    {"edRegEMail", &RegistrationDetails::email},
    {"edRegTIN", &RegistrationDetails::tin},
    {"edRegClientCode", &RegistrationDetails::clientCode},
};

QString section(const Field& f)
{
    // For example, edRegPhone gives the section frmRegistrationForm.edRegPhone.
    return QStringLiteral("frmRegistrationForm.") + QLatin1String(f.edit);
}

// A settings value is one line: line breaks and the escape character itself are written as
// escapes, so that every text comes back exactly as it was applied.
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

QString unescaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Undoes escaped(): backslash-n becomes a line break, backslash-r a carriage return, and a
        // doubled backslash a single one; any other escaped character stands for itself. A lone
        // backslash at the very end is copied as it is.
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            out += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

void SetRegistrationInfo(UserSettingsStore& store, const RegistrationDetails& details)
{
    // Every field is written, even an empty one, so a cleared detail overwrites its old value.
    for (const Field& f : kFields)
        store.writeString(section(f), QStringLiteral("Text"), escaped(details.*f.member));
}

RegistrationDetails GetRegistrationInfo(const UserSettingsStore& store)
{
    RegistrationDetails details;
    // A missing value reads as an empty text, which unescapes to empty.
    for (const Field& f : kFields)
        details.*f.member = unescaped(store.readString(section(f), QStringLiteral("Text"), QString()));
    return details;
}

} // namespace boxcraft
