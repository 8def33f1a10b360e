#pragma once
// Draws a mesh with a material, both by name, at its object's placement, while the component is
// enabled on an active object. Any object can carry one; a drawn figure is a tree of objects with a
// MeshRenderer on each part. Assigning `mesh` or `material` (a gold specimen, a bought plot) shows in
// the next frame. The render world keeps what each renderer draws and reads it again only when the
// object's transform tells of a change, when a name has been assigned, or every frame for renderers
// with a draw scale; `blobShadow` is read with it.
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialRef.h"

namespace eng {

class Material;
class RenderWorld;
struct Mesh;

class MeshRenderer : public Component, private TransformWatcher {
public:
    MeshRef mesh = "Box";
    MaterialRef material;
    // Drawn with a soft round shadow on the ground below it (plants, figures, props).
    bool blobShadow = false;

    // A scale of the mesh inside the object, before its transform (a circle sized to a radius).
    // Read every frame, for the renderers that have one.
    virtual Vec3 drawScale() const { return Vec3{1.f}; }
    virtual bool hasDrawScale() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(MeshRenderer, (Component), (mesh, material, blobShadow), (), ())

private:
    friend class RenderWorld;
    void OnTransformChanged() override;
    // What the names resolved to last time (their shared copies: a changed name is another pointer).
    const std::string* resolvedMesh_ = nullptr;
    const std::string* resolvedMaterial_ = nullptr;
    const Mesh* meshPtr_ = nullptr;
    Material* materialPtr_ = nullptr;
    RenderWorld* world_ = nullptr;  // while enabled
    size_t index_ = SIZE_MAX;       // in the render world's list while enabled
};

}  // namespace eng
