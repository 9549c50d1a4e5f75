/*
 * Turns the enabled mesh renderers and billboards into flat arrays for one camera. Meshes take two
 * passes, a counting sort: the first culls and counts per bucket, the second writes each instance
 * into its bucket's range. Billboards are culled, split by blend mode, and joined again after
 * sorting. Results last until the next build or clear, and the renderer pointers among them are
 * not owned.
 */
#include "platform/render/render_queue.h"

#include "platform/core/game_object.h"
#include "platform/render/billboard.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/pattern_textures.h"
#include "platform/render/screen.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

void fillInstance(MeshInstance& out, const MeshRenderer& r)
{
    const Mat4& m = r.transform().localToWorld();
    for (int c = 0; c < 4; ++c) out.model[c] = m[c];
    const glm::mat3& n = r.normalMatrix();
    // Columns are padded to vec4 to match the attribute layout.
    for (int c = 0; c < 3; ++c) out.normal[c] = Vec4(n[c], 0.0f);
    const Material& mat = r.material;
    out.color = {mat.color.r, mat.color.g, mat.color.b, mat.color.a};
    // Metres covered by one repeat of the layer: bricks at textureScale 2 give 2 * 4 = 8, so the
    // shader gets 0.125. Without a pattern the layer is -1.
    const float repeat = mat.textureScale * PatternTextures::tilesPerRepeat(mat.texture);
    out.material = {static_cast<float>(PatternTextures::layer(mat.texture)), repeat > 0 ? 1.0f / repeat : 1.0f,
                    mat.emissive ? 1.0f : 0.0f, 0.0f};
}

}  // namespace

void RenderQueue::clear()
{
    // Clearing the vectors keeps their storage; view_ keeps its last value.
    instances_.clear();
    batches_.clear();
    visible_.clear();
    visibleSorted_.clear();
    billboards_.clear();
    blended_.clear();
    additive_.clear();
    blendedBillboards_ = 0;
    culled_ = 0;
}

void RenderQueue::build(const Camera& camera)
{
    clear();
    view_.view = camera.viewMatrix();
    view_.projection = camera.projectionMatrix();
    view_.viewProjection = view_.projection * view_.view;
    const Transform& ct = camera.transform();
    view_.position = ct.position();
    view_.forward = ct.forward();
    view_.right = ct.right();
    view_.up = ct.up();
    // The field of view is in degrees and halved first: 60 gives tan 30°, about 0.577.
    view_.tanHalfFovY = std::tan(camera.fieldOfView * 0.5f * math::kDeg2Rad);
    view_.aspect = Screen::aspect();
    const Frustum frustum(view_.viewProjection);

    // Cull, and count per bucket so instances can be written grouped without sorting.
    std::array<int, kBuckets> counts{};
    for (const MeshRenderer* r : MeshRenderer::all()) {
        const auto& b = r->worldBounds();
        if (!frustum.intersectsSphere(b.center, b.radius)) {
            ++culled_;
            continue;
        }
        const bool patterned = r->material.texture != TextureKind::None;
        // The mesh gives 0..5, a pattern adds 6 and transparency 12. A patterned transparent
        // sphere is 1 + 6 + 12 = 19; the batch code reverses this: 19 % 6 = 1, 19 / 6 = 3 is odd,
        // and 19 >= 12.
        const int bucket = static_cast<int>(r->mesh) + (patterned ? kMeshKindCount : 0) +
                           (r->material.transparent() ? 2 * kMeshKindCount : 0);
        visible_.push_back({r, bucket});
        ++counts[static_cast<std::size_t>(bucket)];
    }

    // Running sums give each bucket its first slot: counts 3, 0, 2 start at 0, 3, 3. Empty buckets
    // make no batch.
    std::array<int, kBuckets> next{};
    int offset = 0;
    for (int b = 0; b < kBuckets; ++b) {
        next[static_cast<std::size_t>(b)] = offset;
        const int count = counts[static_cast<std::size_t>(b)];
        if (count > 0)
            batches_.push_back({static_cast<MeshKind>(b % kMeshKindCount), (b / kMeshKindCount) % 2 == 1,
                                b >= 2 * kMeshKindCount, offset, count});
        offset += count;
    }
    // Sized up front because slots are not filled in sequence.
    instances_.resize(visible_.size());
    visibleSorted_.resize(visible_.size());
    for (const Visible& v : visible_) {
        // Taking a slot advances the bucket, so its members keep the order of MeshRenderer::all().
        const int slot = next[static_cast<std::size_t>(v.bucket)]++;
        fillInstance(instances_[static_cast<std::size_t>(slot)], *v.renderer);
        visibleSorted_[static_cast<std::size_t>(slot)] = v.renderer;
    }

    for (const Billboard* b : Billboard::all()) {
        const Transform& t = b->transform();
        const Vec3 p = t.position();
        const Vec3 s = t.lossyScale();
        // A mirrored object has negative scale; abs keeps the size positive.
        const Vec2 size{b->size.x * std::abs(s.x), b->size.y * std::abs(s.y)};
        // Half the diagonal encloses the quad at any rotation.
        if (!frustum.intersectsSphere(p, 0.5f * glm::length(size))) continue;
        BillboardRef ref;
        // Depth along the view direction, not distance from the camera.
        ref.depth = glm::dot(p - view_.position, view_.forward);
        ref.instance.centre = Vec4(p, 1.0f);
        ref.instance.shape = {size.x, size.y, b->rotation * math::kDeg2Rad, b->soft ? 1.0f : 0.0f};
        ref.instance.color = {b->color.r, b->color.g, b->color.b, b->color.a};
        (b->additive ? additive_ : blended_).push_back(ref);
    }
    // Blended ones must go far to near; additive ones do not care about order.
    std::sort(blended_.begin(), blended_.end(), [](const BillboardRef& a, const BillboardRef& b) { return a.depth > b.depth; });
    // Blended go first, so their count alone marks where the additive ones begin.
    for (const BillboardRef& r : blended_) billboards_.push_back(r.instance);
    for (const BillboardRef& r : additive_) billboards_.push_back(r.instance);
    blendedBillboards_ = static_cast<int>(blended_.size());
}
