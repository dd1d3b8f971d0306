#pragma once

#include "engine/FiniteTimeAction.h"
#include "engine/RefPtr.h"

namespace engine {

// Base of the easings: runs an inner action with its progress reshaped by ease().
class ActionEase : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

    // Maps progress 0..1 to eased progress; ease(0) = 0 and ease(1) = 1.
    virtual float ease(float progress) const = 0;

protected:
    explicit ActionEase(FiniteTimeAction* inner);

private:
    RefPtr<FiniteTimeAction> m_inner;
};

}  // namespace engine
