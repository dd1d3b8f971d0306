#pragma once

#include <functional>
#include <utility>

#include "engine/Node.h"
#include "engine/WeakRef.h"

// A target node and a function to call on it with an untyped argument, which the message list
// and the world chat carry for an opener that wants to be told of them. Nothing in the game sets
// or reads them yet; the target is not owned, so a target that is gone reads as null.
class TargetCallBack {
public:
    using CallBackFunc = std::function<void(engine::Node* target, void* data)>;

    virtual ~TargetCallBack() = default;

    virtual engine::Node* getTargetCallBack() const { return m_targetCallBack.get(); }
    virtual void setTargetCallBack(engine::Node* target) { m_targetCallBack = target; }
    virtual const CallBackFunc& getCallBackFunc() const { return m_callBackFunc; }
    virtual void setCallBackFunc(CallBackFunc callBack) { m_callBackFunc = std::move(callBack); }

private:
    engine::WeakRef<engine::Node> m_targetCallBack;
    CallBackFunc m_callBackFunc;
};
