/*
 * Keeps the interior layout's DIN rails and the terminal groups on them in fixed 1-based slot
 * arrays: up to ten rails per TDinRails, up to thirty groups per TDinRail, and per group up to 500
 * positions with marks and two bridge lanes. Deletion is soft at both levels: a group with count 0
 * or a rail with type 0 keeps its slot, but counts, widths, heights and marking skip it, and the
 * free-slot searches hand that slot out again. Groups enter a rail through AddGroup, usually via
 * AddToDinRail, which may walk on to the next rail whose profile suits the group.
 * MarkAllUnmarkedTerminals then numbers the terminals across all rails and rebuilds each group's
 * marking string.
 */
#include "interior/DinRails.h"

#include <QStringList>

#include <cmath>

namespace boxcraft {

// ---- TTerminalGroup ----

TTerminalGroup::TTerminalGroup(int Id, int Count, const QString& Name, double Width, double Height,
                               double Coef, int nColorId, const QString& pstrImgTemplate,
                               const QString& pstrSchemaTemplate, int N_OWNER, int N_TYPE, int RowId,
                               int nN_ITEM_ID)
    : nId(Id), nItemId(nN_ITEM_ID), nCount(Count), nRowId(RowId), sName(Name), nColor(nColorId),
      nWidth(Width), nHeight(Height), nCoef(Coef), strImgTemplate(pstrImgTemplate),
      strSchemaTemplate(pstrSchemaTemplate), nN_OWNER(N_OWNER), nN_TYPE(N_TYPE)
{}

int TTerminalGroup::GetGroupWidthScr() const
{
    // Rounded to the nearest unit: 10 terminals of 5.2 mm at coefficient 2 give 104.
    return int(std::lround(nCount * nWidth * nCoef));
}

bool TTerminalGroup::IsTerminal() const
{
    // Types 1000 and 4000 are also the earth types of IsEarthTerminal, so every earth terminal
    // counts as a terminal.
    return nN_TYPE == 1 || nN_TYPE == 2 || nN_TYPE == 1000 || nN_TYPE == 4000;
}

void TTerminalGroup::SetTypeDinRails(bool pbDin_TH_15_5, bool pbDin_TH_35_75, bool pbDin_TH_35_15,
                                     bool pbDin_G_32)
{
    cTypeDinRails.bDin_TH_15_5 = pbDin_TH_15_5;
    cTypeDinRails.bDin_TH_35_75 = pbDin_TH_35_75;
    cTypeDinRails.bDin_TH_35_15 = pbDin_TH_35_15;
    cTypeDinRails.bDin_G_32 = pbDin_G_32;
}

int TTerminalGroup::GetTypeDinRail() const
{
    // When several flags are set, the first test wins: a group allowing both TH 35x75 and TH 35x15
    // asks for TH35x15. With no profile flag set, bDinAny included, the result is AnyProfile.
    if (cTypeDinRails.bDin_G_32)
        return G32;
    if (cTypeDinRails.bDin_TH_15_5)
        return TH15x5;
    if (cTypeDinRails.bDin_TH_35_15)
        return TH35x15;
    if (cTypeDinRails.bDin_TH_35_75)
        return TH35x75;
    return AnyProfile;
}

QString TTerminalGroup::mark(int position) const
{
    // Index 0 of the arrays is never used; any position outside 1..500 reads as an empty mark.
    return position >= 1 && position <= kMaxPositions ? arMarks[position] : QString();
}

bool TTerminalGroup::setMark(int position, const QString& text)
{
    if (position < 1 || position > kMaxPositions)
        return false;
    // "X123" is stored as "X12".
    arMarks[position] = text.left(kMarkLength);
    return true;
}

BridgeSlot TTerminalGroup::bridge(int lane, int position) const
{
    if (position < 1 || position > kMaxPositions)
        return {};
    // Any lane number other than 1 reads lane 2.
    return lane == 1 ? arBridges1[position] : arBridges2[position];
}

bool TTerminalGroup::setBridge(int lane, int position, BridgeSlot slot)
{
    if (position < 1 || position > kMaxPositions)
        return false;
    (lane == 1 ? arBridges1 : arBridges2)[position] = slot;
    return true;
}

void TTerminalGroup::CombineMarkString()
{
    QStringList marks;
    // Only positions up to the count, capped at 500, are joined: marks "1", "2", "3" with count 3
    // give "1'2'3". Marks beyond the count stay stored.
    for (int k = 1; k <= std::min(nCount, kMaxPositions); ++k)
        marks << arMarks[k];
    strMarking = marks.join(u'\'');
}

QString TTerminalGroup::GetBridgesDescription(int iBridgeNo) const
{
    // As in bridge(), every number other than 1 selects lane 2.
    const auto& lane = iBridgeNo == 1 ? arBridges1 : arBridges2;
    QString text;
    // Positions are scanned up to 500, whatever the group's count.
    for (int k = 1; k <= kMaxPositions; ++k) {
        if (lane[k].flag == BridgeSlot::First) {
            if (!text.isEmpty())
                text += QLatin1String(", ");
            // First opens "(mark-" and Last closes it with "mark)", while Inner positions add
            // nothing, so a bridge over marks 1 to 5 gives "(1-5)". The separator goes only before
            // a second opening.
            text += u'(' + arMarks[k] + u'-';
        } else if (lane[k].flag == BridgeSlot::Last) {
            text += arMarks[k] + u')';
        }
    }
    return text;
}

// ---- TDinRail ----

TDinRail::TDinRail(int pType, double pWidth, int pWidthScr, int pCoef)
    : nWidth(pWidth), nWidthScr(pWidthScr), nCoef(pCoef), nType(pType)
{}

TTerminalGroup* TDinRail::group(int i) const
{
    return i >= 1 && i <= kMaxGroups ? arTerminalGroup[i].get() : nullptr;
}

int TDinRail::GetFreeIndex() const
{
    // A slot holding a group whose count is 0 is free, so reusing it destroys that deleted group.
    for (int i = 1; i <= kMaxGroups; ++i)
        if (!arTerminalGroup[i] || arTerminalGroup[i]->nCount == 0)
            return i;
    return kNoRoom;
}

int TDinRail::AddGroup(std::unique_ptr<TTerminalGroup>& group, bool bCheck, bool bAddAnyway)
{
    if (!group)
        return kNoRoom;
    // E.g. a 100 mm rail with 80 mm in use refuses 5 terminals of 5 mm (105 > 100); exactly 100
    // fits.
    if (bCheck && !bAddAnyway && GetTotalWidth() + group->GetGroupWidth() > nWidth)
        return kDoesNotFit;
    const int slot = GetFreeIndex();
    if (slot == kNoRoom)
        return kNoRoom;
    // The caller's pointer is emptied only here. On kDoesNotFit or kNoRoom the caller keeps the
    // group, which lets AddToDinRail offer it to another rail.
    arTerminalGroup[slot] = std::move(group);
    return slot;
}

void TDinRail::DeleteGroup(int iIndex)
{
    // The group object and its marks stay in the slot; only the zero count hides it.
    if (TTerminalGroup* g = group(iIndex))
        g->nCount = 0;
}

int TDinRail::GetActualCount() const
{
    int count = 0;
    for (int i = 1; i <= kMaxGroups; ++i)
        if (arTerminalGroup[i] && arTerminalGroup[i]->nCount > 0)
            ++count;
    return count;
}

void TDinRail::GetGroupsWidths(double& width, int& widthScr) const
{
    // Adds to the caller's values without resetting them, so both getters below start from zero.
    for (int i = 1; i <= kMaxGroups; ++i)
        if (const TTerminalGroup* g = arTerminalGroup[i].get(); g && g->nCount > 0) {
            width += g->GetGroupWidth();
            widthScr += g->GetGroupWidthScr();
        }
}

double TDinRail::GetTotalWidth() const
{
    double width = 0;
    int widthScr = 0;
    GetGroupsWidths(width, widthScr);
    return width;
}

int TDinRail::GetTotalWidthScr() const
{
    double width = 0;
    int widthScr = 0;
    GetGroupsWidths(width, widthScr);
    return widthScr;
}

double TDinRail::GetMaxHeight() const
{
    double height = 0;
    for (int i = 1; i <= kMaxGroups; ++i)
        if (const TTerminalGroup* g = arTerminalGroup[i].get(); g && g->nCount > 0)
            height = std::max(height, g->GetGroupHeight());
    return height;
}

void TDinRail::ClearAll()
{
    for (auto& g : arTerminalGroup)
        g.reset();
}

// ---- TDinRails ----

TDinRail* TDinRails::rail(int i) const
{
    return i >= 1 && i <= kMaxRails ? arDinRails[i].get() : nullptr;
}

TDinRail* TDinRails::railInUse(int i) const
{
    TDinRail* r = rail(i);
    return r && r->nType != 0 ? r : nullptr;
}

void TDinRails::ClearAll()
{
    // Every rail slot becomes empty, deleted rails included.
    for (auto& r : arDinRails) {
        if (r)
            r->ClearAll();
        r.reset();
    }
}

int TDinRails::GetFreeIndex() const
{
    // A deleted rail's slot counts as free, and AddDinRail replaces that rail.
    for (int i = 1; i <= kMaxRails; ++i)
        if (!railInUse(i))
            return i;
    return TDinRail::kNoRoom;
}

int TDinRails::AddDinRail(std::unique_ptr<TDinRail>& rail)
{
    const int slot = GetFreeIndex();
    if (slot == TDinRail::kNoRoom || !rail)
        return TDinRail::kNoRoom;
    arDinRails[slot] = std::move(rail);
    return slot;
}

int TDinRails::AddDinRailEx(std::unique_ptr<TDinRail>& rail, int nPos)
{
    // Stores only into an empty slot; a deleted rail still occupies its slot. nPos comes back
    // whether or not the rail was stored.
    if (nPos > 0 && nPos <= kMaxRails && !arDinRails[nPos] && rail)
        arDinRails[nPos] = std::move(rail);
    return nPos;
}

int TDinRails::DeletDinRail(int iIndex)
{
    // The rail keeps its groups and its slot; the result is always 1.
    if (TDinRail* r = rail(iIndex))
        r->nType = 0;
    return 1;
}

void TDinRails::RemoveDinRail(int iIndex)
{
    if (iIndex > 0 && iIndex <= kMaxRails)
        arDinRails[iIndex].reset();
}

int TDinRails::GetActualCount() const
{
    int count = 0;
    for (int i = 1; i <= kMaxRails; ++i)
        if (railInUse(i))
            ++count;
    return count;
}

int TDinRails::GetGroupsCount(int i) const
{
    // Uses rail(), so a deleted rail's groups are still counted.
    const TDinRail* r = rail(i);
    return r ? r->GetActualCount() : 0;
}

double TDinRails::GetMaxWidth() const
{
    double width = 0;
    for (int i = 1; i <= kMaxRails; ++i)
        if (const TDinRail* r = railInUse(i))
            width = std::max(width, r->GetTotalWidth());
    return width;
}

double TDinRails::GetTotalHeight() const
{
    // The rails' heights with 50 mm between neighbours.
    double height = -50;
    for (int i = 1; i <= kMaxRails; ++i)
        if (const TDinRail* r = railInUse(i))
            height += r->GetMaxHeight() + 50;
    return height;
}

bool TDinRails::CheckDinRailType(int nDinId, const TTypeDinRails& types) const
{
    const TDinRail* r = rail(nDinId);
    if (!r)
        return false;
    // A deleted rail (type 0) falls to the default and suits no group.
    switch (r->nType) {
    case AnyProfile:
        return true;
    case TH15x5:
        return types.bDin_TH_15_5;
    case TH35x75:
        return types.bDin_TH_35_75;
    case TH35x15:
        return types.bDin_TH_35_15;
    case G32:
        return types.bDin_G_32;
    default:
        return false;
    }
}

int TDinRails::FindNextDinRail(int nDinId_Start, const TTypeDinRails& types) const
{
    for (int i = std::max(nDinId_Start, 1); i <= kMaxRails; ++i)
        if (CheckDinRailType(i, types))
            return i;
    return TDinRail::kNoRoom;
}

int TDinRails::AddToDinRail(int nDinId, std::unique_ptr<TTerminalGroup>& group, bool bCheck,
                            int nAddTypeIfError, int& nCorrectDinId)
{
    if (nDinId <= 0 || !rail(nDinId)) {
        nCorrectDinId = TDinRail::kDoesNotFit;
        return TDinRail::kDoesNotFit;
    }
    nCorrectDinId = nDinId;
    int result = TDinRail::kDoesNotFit - 1; // below -2: try at least once
    // Mode 1 skips the width check. Mode 2 moves on to the next suitable rail after a kDoesNotFit
    // and tries it; with none left, nCorrectDinId becomes kNoRoom and the result stays
    // kDoesNotFit. Any other mode stops at once with nCorrectDinId kDoesNotFit. A slot number or
    // kNoRoom ends the loop. E.g. mode 2, too long for rail 2 and rail 4 the next match: the
    // result is rail 4's slot and nCorrectDinId is 4.
    while (result < TDinRail::kDoesNotFit && nCorrectDinId > 0) {
        TDinRail* target = rail(nCorrectDinId);
        result = target ? target->AddGroup(group, bCheck, nAddTypeIfError == 1) : TDinRail::kDoesNotFit;
        if (result == TDinRail::kDoesNotFit) {
            if (nAddTypeIfError == 2 && group) {
                nCorrectDinId = FindNextDinRail(nCorrectDinId + 1, group->cTypeDinRails);
                if (nCorrectDinId > 0)
                    result = TDinRail::kDoesNotFit - 1; // the next rail that fits gets its turn
            } else {
                nCorrectDinId = TDinRail::kDoesNotFit;
            }
        }
    }
    return result;
}

void TDinRails::MarkAllUnmarkedTerminals()
{
    // One counter runs across rails and groups in slot order and overwrites every position's mark.
    // Earth positions get "PE" without advancing it: 3 terminals, 2 earth, 2 terminals give 1, 2,
    // 3, PE, PE, 4, 5.
    int counter = 1;
    for (int r = 1; r <= kMaxRails; ++r) {
        const TDinRail* rail = railInUse(r);
        if (!rail)
            continue;
        for (int g = 1; g <= TDinRail::kMaxGroups; ++g) {
            TTerminalGroup* group = rail->group(g);
            if (!group || group->nCount <= 0 || !group->IsTerminal())
                continue;
            const int positions = std::min(group->nCount, TTerminalGroup::kMaxPositions);
            for (int k = 1; k <= positions; ++k) {
                if (group->IsEarthTerminal()) {
                    group->setMark(k, QStringLiteral("PE"));
                } else {
                    group->setMark(k, QString::number(counter));
                    ++counter;
                }
            }
            group->CombineMarkString();
        }
    }
}

bool TDinRails::CheckGroupPlace(const QList<GroupPlace>& others, double length, double newX, int newDinId)
{
    // A zero rail, position or length means the new group has no place. Other groups with a zero
    // value or on another rail are ignored.
    if (newDinId == 0 || newX == 0 || length == 0)
        return false;
    for (const GroupPlace& o : others) {
        if (o.x == 0 || o.dinId == 0 || o.length == 0 || o.dinId != newDinId)
            continue;
        // Any common stretch is an overlap: a group landing exactly on another or covering a
        // shorter one as well as one reaching into it. Edge to edge is allowed.
        if (newX < o.x + o.length && o.x < newX + length)
            return false;
    }
    return true;
}

} // namespace boxcraft
