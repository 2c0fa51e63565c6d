/*
 * Ties a square to its shadow; the cell starts closed and coinless.
 */
#include "boards/CrosswordWordCell.h"

#include "platform/core/SceneObject.h"

CrosswordWordCell::CrosswordWordCell(engine::SceneObject* object, engine::SceneObject* shadowObject)
    : m_object(object), m_shadowObject(shadowObject) {}
