#pragma once

#include "social/AlliancePanel.h"

// The Alliance tab of the alliances screen: the player's alliances and the invitations it sent
// that still wait (the entries of friend_list after the received ones), 20 a page, with Prev
// and Next above and below the rows. An alliance offers Delete, a waiting invitation "waiting"
// and Cancel; both ask through the alliance confirm dialog, and a good answer shows the list
// again from its first page.
//
//   "My Alliances(m)" | [Prev] [Next] | up to 20 rows | [Prev] [Next]
class AllianceListView : public AlliancePanel {
public:
    static constexpr int kPageSize = 20;

    // On its first page; null when the layer cannot be made.
    static AllianceListView* create();

    // Rebuilds the whole list on a page numbered from 1, held to the pages there are.
    void renderPageInit(int page);
    // Shows another page; the alliances screen (the parent) keeps its rows in place around it.
    void renderPage(int page);

    int getPageIndex() const { return m_pageIndex; }

protected:
    AllianceListView() = default;

    const char* answerLogText() const override;
    void renderAfterAction() override;

private:
    bool initList();
    void addHeader(int entries);
    void addNavigation(int pages);
    void addRow(const rapidjson::Value& entry);

    // From 0.
    int m_pageIndex = 0;
};
