/*
 * Draws many render items in few draw calls. Sections that repeat often enough, or are large
 * enough, become instanced calls; the rest are moved into world space on the CPU and merged into
 * one mesh. Gathering touches no GL, and Send makes the calls. The Draw methods do both at once
 * through `_now`, while the public Gather adds a batch to `_ahead` for SendNext to send later, in
 * the same order.
 */
#include "engine/render/gl/batcher.h"

#include <unordered_map>

namespace engine::gl {
namespace {

/// Below this many vertices in all, moving them costs less than a draw call of their own.
constexpr size_t FEWEST_INSTANCED_VERTICES = 3000;
// The vertex takes slots 0 to 4, and an instance the next four: three matrix rows and a colour.
constexpr GLuint FIRST_INSTANCE_ATTRIBUTE = 5;

void DescribeVertices() {
    Attribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    Attribute(1, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, normal));
    Attribute(2, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    Attribute(3, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
    Attribute(4, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, glow));
}

/// The device's copy holds the casters' indices after the mesh's own.
void BindUploaded(const MeshData& mesh) {
    // A mesh is uploaded once and then reused, so later changes to its arrays do not reach the
    // device from here.
    if (mesh.uploaded) return mesh.uploaded->Bind();
    mesh.uploaded = std::make_shared<Geometry>();
    std::vector<uint32_t> withCasters;
    if (!mesh.casterIndices.empty()) {
        withCasters = mesh.indices;
        withCasters.insert(withCasters.end(), mesh.casterIndices.begin(), mesh.casterIndices.end());
    }
    const std::vector<uint32_t>& indices = withCasters.empty() ? mesh.indices : withCasters;
    mesh.uploaded->Upload(mesh.vertices.data(), mesh.vertices.size() * sizeof(Vertex), indices.data(),
                          indices.size() * sizeof(uint32_t), GL_STATIC_DRAW);
    DescribeVertices();
}

/// A mesh whose coarser copy is not yet made casts with its own triangles.
std::span<const uint32_t> IndicesOf(const RenderItem& item, bool asCasters) {
    const MeshSection& section = *item.section;
    if (asCasters && item.mesh->hasCasters) {
        return std::span(item.mesh->casterIndices).subspan(section.firstCasterIndex, section.casterIndexCount);
    }
    return std::span(item.mesh->indices).subspan(section.firstIndex, section.indexCount);
}

// A negative determinant means the matrix turns the triangles' winding round.
bool IsMirrored(const RenderItem& item) {
    return glm::determinant(glm::mat3(item.matrix)) < 0;
}

}  // namespace

void Batcher::DrawAnyOrder(std::span<const RenderItem* const> items, bool asCasters) {
    _now.Clear();
    Gather(_now, items, asCasters);
    Send(_now, _now.batches.back());
}

// Keeps the items in the order given, which DrawAnyOrder does not, as its instanced calls go
// first.
void Batcher::DrawMerged(std::span<const RenderItem* const> items, bool asCasters) {
    _now.Clear();
    Batch& batch = _now.batches.emplace_back(Batch{.asCasters = asCasters});
    GatherMerged(_now, batch, items);
    Send(_now, batch);
}

void Batcher::DrawSilhouettes(std::span<const RenderItem* const> items) {
    _now.Clear();
    Batch& batch = _now.batches.emplace_back(Batch{.asCasters = false, .asSilhouettes = true});
    GatherMerged(_now, batch, items);
    Send(_now, batch);
}

void Batcher::Gather(std::span<const RenderItem* const> items) {
    Gather(_ahead, items, false);
}

void Batcher::SendNext() {
    // Each call takes the next batch; `at` throws when there are more calls than gathered batches.
    Send(_ahead, _ahead.batches.at(_ahead.sent++));
}

void Batcher::ClearGathered() {
    _ahead.Clear();
}

// Vertices and indices keep their size, so their memory is reused. The counts in each batch tell
// which part is current.
void Batcher::Gathering::Clear() {
    batches.clear();
    sent = 0;
    instances.clear();
}

void Batcher::Gather(Gathering& gathering, std::span<const RenderItem* const> items, bool asCasters) {
    std::unordered_map<const MeshSection*, size_t> groupOf;
    std::vector<std::vector<const RenderItem*>> groups;
    // A mirrored item needs its indices reversed, which instances sharing one index list cannot
    // have singly.
    const auto canInstance = [](const RenderItem& item) { return !item.mesh->isScratch && !IsMirrored(item); };
    for (const RenderItem* item : items) {
        if (!canInstance(*item)) continue;
        const auto [entry, isNew] = groupOf.try_emplace(item->section, groups.size());
        if (isNew) groups.emplace_back();
        groups[entry->second].push_back(item);
    }
    const auto isWorthACall = [](const std::vector<const RenderItem*>& group) {
        // Ten copies of a 300-vertex section reach the limit and nine do not; a single item of
        // 3000 vertices gets a call of its own.
        return group.size() * group[0]->section->vertexCount >= FEWEST_INSTANCED_VERTICES;
    };
    // The reference stays valid because nothing below adds another batch.
    Batch& batch = gathering.batches.emplace_back(Batch{.asCasters = asCasters});
    for (const auto& group : groups) {
        if (!isWorthACall(group)) continue;
        batch.calls.push_back({group[0], gathering.instances.size(), group.size()});
        for (const RenderItem* item : group) {
            // The last row of an affine matrix is always 0, 0, 0, 1, so three rows are enough.
            const Mat4 rows = glm::transpose(item->matrix);
            gathering.instances.push_back({{rows[0], rows[1], rows[2]}, item->color});
        }
    }
    std::vector<const RenderItem*> rest;
    for (const RenderItem* item : items) {
        // The first test must come first: a section that was never grouped would be given index 0
        // by the map, and so another section's group.
        if (!canInstance(*item) || !isWorthACall(groups[groupOf[item->section]])) rest.push_back(item);
    }
    GatherMerged(gathering, batch, rest);
}

void Batcher::GatherMerged(Gathering& gathering, Batch& batch, std::span<const RenderItem* const> items) {
    // A batch's indices count from its own first vertex, and the batches before it lie ahead of that.
    const Batch* before = gathering.batches.size() > 1 ? &gathering.batches.end()[-2] : nullptr;
    batch.firstVertex = before ? before->firstVertex + before->vertexCount : 0;
    batch.firstIndex = before ? before->firstIndex + before->indexCount : 0;
    size_t vertexCount = 0, indexCount = 0;
    for (const RenderItem* item : items) {
        const std::span<const uint32_t> indices = IndicesOf(*item, batch.asCasters);
        const size_t vertexEnd = batch.firstVertex + vertexCount + item->section->vertexCount;
        const size_t indexEnd = batch.firstIndex + indexCount + indices.size();
        // Grows only, and before the pointers for Append are taken, since growing can move the
        // storage.
        gathering.vertices.resize(std::max(gathering.vertices.size(), vertexEnd));
        gathering.indices.resize(std::max(gathering.indices.size(), indexEnd));
        Append(*item, indices, batch.asSilhouettes, gathering.vertices.data() + batch.firstVertex + vertexCount,
               gathering.indices.data() + batch.firstIndex + indexCount, uint32_t(vertexCount));
        vertexCount += item->section->vertexCount;
        indexCount += indices.size();
    }
    batch.vertexCount = vertexCount;
    batch.indexCount = indexCount;
}

void Batcher::Send(const Gathering& gathering, const Batch& batch) {
    for (const InstancedCall& call : batch.calls) {
        const MeshData& mesh = *call.first->mesh;
        const MeshSection& section = *call.first->section;
        BindUploaded(mesh);
        BindInstances(std::span(gathering.instances).subspan(call.firstInstance, call.instanceCount));
        if (batch.asCasters && mesh.hasCasters) {
            // Caster indices lie after the mesh's own in the uploaded buffer: with 600 of those, a
            // section's caster index 30 is found at 630.
            DrawTriangles(mesh.indices.size() + section.firstCasterIndex, section.casterIndexCount, call.instanceCount);
        } else {
            DrawTriangles(section.firstIndex, section.indexCount, call.instanceCount);
        }
    }
    if (batch.indexCount == 0) return;
    if (!_merged) {
        _merged = std::make_unique<Geometry>();
        DescribeVertices();
    }
    _merged->Upload(gathering.vertices.data() + batch.firstVertex, batch.vertexCount * sizeof(Vertex),
                    gathering.indices.data() + batch.firstIndex, batch.indexCount * sizeof(uint32_t));
    // Merged vertices are already in place and coloured, so they go out as one instance with an
    // identity matrix and white.
    const Instance inPlace{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}, Vec4(1)};
    BindInstances({&inPlace, 1});
    DrawTriangles(0, batch.indexCount);
}

void Batcher::Append(const RenderItem& item, std::span<const uint32_t> sourceIndices, bool asSilhouette,
                     Vertex* vertices, uint32_t* indices, uint32_t firstVertex) {
    const MeshSection& section = *item.section;
    const bool isMirrored = IsMirrored(item);
    const glm::mat3 turn(item.matrix);
    const Vec3 shift = item.matrix[3];
    // Cross products of the columns give the inverse transpose times the determinant, which keeps
    // normals perpendicular under uneven scale and needs no division when a scale is 0. The sign
    // undoes a negative determinant. The results are not of unit length.
    const glm::mat3 toNormal =
        glm::mat3(glm::cross(turn[1], turn[2]), glm::cross(turn[2], turn[0]), glm::cross(turn[0], turn[1])) *
        (isMirrored ? -1.f : 1.f);
    const Vertex* source = item.mesh->vertices.data() + section.firstVertex;
    for (uint32_t i = 0; i < section.vertexCount; ++i) {
        vertices[i] = source[i];
        vertices[i].position = turn * source[i].position + shift;
        vertices[i].normal = toNormal * source[i].normal;
    }
    // An outline takes precedence over a silhouette. Its vertices carry the width in the first uv
    // coordinate and the item's colour in place of their own.
    if (item.outline > 0) {
        const Vec3* welded = item.mesh->WeldedNormals().data() + section.firstVertex;
        for (uint32_t i = 0; i < section.vertexCount; ++i) {
            vertices[i] = {vertices[i].position, toNormal * welded[i], {item.outline, 0}, PackColor(item.color)};
        }
    } else if (asSilhouette) {
        const auto color = PackColor(item.silhouette);
        for (uint32_t i = 0; i < section.vertexCount; ++i) vertices[i].color = color;
    } else if (item.color != Vec4(1)) {
        // Vertex colours are bytes up to 255, so dividing the factor once brings the product back
        // to the range from 0 to 1.
        const Vec4 factor = item.color / 255.f;
        for (uint32_t i = 0; i < section.vertexCount; ++i)
            vertices[i].color = PackColor(Vec4(source[i].color) * factor);
    }

    // Source indices count from the mesh's first vertex. For a section starting at 100 that lands
    // at 0, index 105 becomes 5; the unsigned offset wraps round, and the sum wraps back.
    const uint32_t offset = firstVertex - section.firstVertex;
    for (size_t i = 0; i < sourceIndices.size(); ++i) indices[i] = sourceIndices[i] + offset;
    // Reversing the whole list reverses each triangle, which restores the winding that mirroring
    // turned round.
    if (isMirrored) std::reverse(indices, indices + sourceIndices.size());
}

void Batcher::BindInstances(std::span<const Instance> instances) {
    if (_instanceBuffer == 0) glGenBuffers(1, &_instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size_bytes()), instances.data(), GL_STREAM_DRAW);
    // The pointers apply to the geometry bound at the moment, so that has to be bound first.
    for (GLuint i = 0; i < sizeof(Instance) / sizeof(Vec4); ++i) {
        Attribute(FIRST_INSTANCE_ATTRIBUTE + i, 4, GL_FLOAT, sizeof(Instance), i * sizeof(Vec4));
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(FIRST_INSTANCE_ATTRIBUTE + i, 1);
    }
}

}  // namespace engine::gl
