#pragma once

#include <QList>
#include <QString>

#include <array>
#include <memory>

namespace boxcraft {

// The rail profiles a terminal may sit on.
struct TTypeDinRails
{
    bool bDin_TH_15_5 = false;
    bool bDin_TH_35_75 = false;
    bool bDin_TH_35_15 = false;
    bool bDin_G_32 = false;
    bool bDinAny = false;
};

// DIN rail type codes: the profiles, and the collecting rail that takes any terminal.
enum DinRailType : int { TH35x75 = 1, G32 = 2, TH15x5 = 3, TH35x15 = 4, AnyProfile = 100 };

// A plug-in bridge lane at one terminal position: the bridge and where the position lies on it.
struct BridgeSlot
{
    enum Flag : unsigned char { None = 0, First = 1, Inner = 2, Last = 3 };
    int bridgeId = 0;
    unsigned char flag = None;
};

// One working-set terminal row on its rail: like terminals side by side, with their marks and the
// bridges plugged into them. Positions are 1-based, at most 500: a mark or bridge asked for outside
// them is refused, never written past the arrays.
class TTerminalGroup
{
public:
    static constexpr int kMaxPositions = 500;
    // A mark holds at most three characters; longer texts are cut.
    static constexpr int kMarkLength = 3;

    TTerminalGroup(int Id, int Count, const QString& Name, double Width, double Height, double Coef,
                   int nColorId, const QString& pstrImgTemplate, const QString& pstrSchemaTemplate,
                   int N_OWNER, int N_TYPE, int RowId, int nN_ITEM_ID);

    int nId;
    int nItemId;
    int nCount;
    int nRowId;
    QString sName;
    int nColor;
    double nWidth;
    double nHeight;
    double nCoef;
    QString strImgTemplate;
    QString strSchemaTemplate;
    int cShape = 0; // id of the group's shape on the layout canvas; 0 before it is drawn
    QString strMarking;
    int nN_OWNER;
    int nN_TYPE;
    TTypeDinRails cTypeDinRails;

    double GetGroupWidth() const { return nCount * nWidth; }
    int GetGroupWidthScr() const;
    double GetGroupHeight() const { return nHeight; }
    bool IsTerminal() const;
    bool IsEarthTerminal() const { return nN_TYPE == 1000 || nN_TYPE == 4000; }
    void SetTypeDinRails(const TTypeDinRails& types) { cTypeDinRails = types; }
    void SetTypeDinRails(bool pbDin_TH_15_5, bool pbDin_TH_35_75, bool pbDin_TH_35_15, bool pbDin_G_32);
    // The rail type the group asks for; the order of the tests is fixed.
    int GetTypeDinRail() const;

    // Marks and bridge lanes by position 1..500; false (and nothing written) outside.
    QString mark(int position) const;
    bool setMark(int position, const QString& text);
    BridgeSlot bridge(int lane, int position) const;
    bool setBridge(int lane, int position, BridgeSlot slot);

    // strMarking := the marks of the positions joined by "'".
    void CombineMarkString();
    // The bridged mark ranges of a lane: "(1-5), (7-9)".
    QString GetBridgesDescription(int iBridgeNo) const;

private:
    std::array<QString, kMaxPositions + 1> arMarks;
    std::array<BridgeSlot, kMaxPositions + 1> arBridges1;
    std::array<BridgeSlot, kMaxPositions + 1> arBridges2;
};

// A DIN rail and the groups on it, 30 slots at most.
class TDinRail
{
public:
    static constexpr int kMaxGroups = 30;
    // Results of the slot operations.
    static constexpr int kNoRoom = -1;
    static constexpr int kDoesNotFit = -2;

    TDinRail(int pType, double pWidth, int pWidthScr, int pCoef);

    double nWidth;
    int nWidthScr;
    int nCoef;
    int nType; // 0: the rail was deleted

    // The group of slot i (1..30); null when the slot is empty or out of range.
    TTerminalGroup* group(int i) const;
    int GetFreeIndex() const;
    // Stores the group in the first free slot and returns it; takes the group only then.
    // kDoesNotFit when checked (and not added anyway) and the rail would be too long; kNoRoom when
    // all 30 slots are taken.
    int AddGroup(std::unique_ptr<TTerminalGroup>& group, bool bCheck, bool bAddAnyway);
    void DeleteGroup(int iIndex);
    int GetActualCount() const;
    void GetGroupsWidths(double& width, int& widthScr) const;
    double GetTotalWidth() const;
    int GetTotalWidthScr() const;
    double GetMaxHeight() const;
    void ClearAll();

private:
    std::array<std::unique_ptr<TTerminalGroup>, kMaxGroups + 1> arTerminalGroup;
};

// Where a group stands on the layout canvas, as the place check sees it.
struct GroupPlace
{
    double x = 0;      // left edge, canvas units
    int dinId = 0;     // rail slot
    double length = 0; // count × terminal width, millimetres
};

// The interior layout: up to ten DIN rails.
class TDinRails
{
public:
    static constexpr int kMaxRails = 10;

    TDinRails() = default;

    // The rail of slot i (1..10), deleted ones included; null when empty or out of range.
    TDinRail* rail(int i) const;
    // The rail of slot i when it is in use (not deleted).
    TDinRail* railInUse(int i) const;

    void ClearAll();
    int GetFreeIndex() const;
    int AddDinRail(std::unique_ptr<TDinRail>& rail);
    int AddDinRailEx(std::unique_ptr<TDinRail>& rail, int nPos);
    int DeletDinRail(int iIndex);
    // Empties slot i altogether (a deleted rail keeps its slot).
    void RemoveDinRail(int iIndex);
    int GetActualCount() const;
    int GetGroupsCount(int i) const;
    double GetMaxWidth() const;
    double GetTotalHeight() const;
    bool CheckDinRailType(int nDinId, const TTypeDinRails& types) const;
    int FindNextDinRail(int nDinId_Start, const TTypeDinRails& types) const;
    // nAddTypeIfError 1: add anyway; 2: try the next rail that fits; other: refuse.
    int AddToDinRail(int nDinId, std::unique_ptr<TTerminalGroup>& group, bool bCheck, int nAddTypeIfError,
                     int& nCorrectDinId);
    // Numbers every terminal: 1, 2, … across groups and rails in slot order; earth terminals "PE".
    void MarkAllUnmarkedTerminals();
    // A group of `length` mm dropped at `newX` onto rail `newDinId` may stand there when it starts
    // and ends outside every other group of that rail.
    static bool CheckGroupPlace(const QList<GroupPlace>& others, double length, double newX, int newDinId);

private:
    std::array<std::unique_ptr<TDinRail>, kMaxRails + 1> arDinRails;
};

} // namespace boxcraft
