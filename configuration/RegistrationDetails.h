#pragma once

#include <QString>

namespace boxcraft {

// The customer's and the site's details. Plain texts: none is checked, none unlocks anything.
struct RegistrationDetails
{
    QString object;
    QString building;
    QString organization;
    QString tin;      // taxpayer identification number
    QString userName; // the person's full name
    QString email;
    QString phone;
    QString clientCode; // ends the type code as "-(code)" when not empty

    bool isEmpty() const
    {
        return object.isEmpty() && building.isEmpty() && organization.isEmpty() && tin.isEmpty() &&
               userName.isEmpty() && email.isEmpty() && phone.isEmpty() && clientCode.isEmpty();
    }
    bool operator==(const RegistrationDetails&) const = default;
};

} // namespace boxcraft
