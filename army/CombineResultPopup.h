#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "popups/PopupFrame.h"

struct CombineKind;

// What a combine or fusion came to: the unit that came out (success) or the unit lost with the
// offer to restore both for cash (failure); and, after a restore, the two units given back.
// CLOSE removes the popup, then runs onClose; USE removes it, then runs onRestore.
class CombineResultPopup : public PopupFrame {
public:
    // A unit shown in a column at x of the box: its portrait, name, grade, attack and defense.
    struct Column {
        int unitId;
        int unitType;
        int grade;
        int plus;
        float x;
    };

    // The unit of unitId and unitType, its grade, plus, name and figures read from record.
    static CombineResultPopup* createResult(const CombineKind& kind, bool success, int unitId,
                                            int unitType, const rapidjson::Value& record,
                                            int restoreCash, std::function<void()> onClose,
                                            std::function<void()> onRestore);
    // The units given back, their names and figures read from the unit document.
    static CombineResultPopup* createRestored(const std::vector<Column>& columns,
                                              std::function<void()> onClose);

protected:
    CombineResultPopup() = default;

private:
    bool initResult(const CombineKind& kind, bool success, int unitId, int unitType,
                    const rapidjson::Value& record, int restoreCash, std::function<void()> onClose,
                    std::function<void()> onRestore);
    bool initRestored(const std::vector<Column>& columns, std::function<void()> onClose);
    bool initPopup(const std::string& titleKey, const std::string& descriptionKey, bool warning,
                   std::function<void()> onClose);
    void addColumn(const Column& column, const rapidjson::Value& record, bool shortFigures);
    void addRestoreOffer(const CombineKind& kind, int restoreCash, std::function<void()> onRestore);
};
