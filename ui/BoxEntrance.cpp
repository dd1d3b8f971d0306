/*
 * Starts the elastic scale to 1 on a box and returns at once.
 */
#include "ui/BoxEntrance.h"

#include "engine/Actions.h"
#include "engine/Node.h"

void BoxEntrance::run(engine::Node* box) {
    if (!box) return;
    box->runAction(
        engine::EaseElasticOut::create(engine::ScaleTo::create(kSeconds, 1.0f), kPeriod));
}
