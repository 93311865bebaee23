#include "game/Rocks.h"

void RockMaster::Reflect(platform::TypeBuilder<RockMaster>& type) {
    type.Field("CloseToPlayer", &RockMaster::CloseToPlayer)
        .Field("NumToDestroy", &RockMaster::NumToDestroy)
        .Field("RockMinions", &RockMaster::RockMinions)
        .Field("_modelShattered", &RockMaster::_modelShattered)
        .Field("_modelWhole", &RockMaster::_modelWhole)
        .Field("_isDestroyed", &RockMaster::_isDestroyed)
        .Field("_numDestroyed", &RockMaster::_numDestroyed)
        .Field("_collider", &RockMaster::_collider)
        .Field("_closeToPlayerSqr", &RockMaster::_closeToPlayerSqr)
        .Field("_damageRecieved", &RockMaster::_damageRecieved);
}

VELM_DEFINE_TYPE(RockMaster, "RockMaster")

void RockMaster::ImpactWithDamage(float) {}

void RockMaster::OnAwake() {}

void RockMaster::OnTriggerEnter(platform::Collider&) {}

void ChunkHolder::Reflect(platform::TypeBuilder<ChunkHolder>& type) {
    type.Field("ExplosionPower", &ChunkHolder::ExplosionPower)
        .Field("ExplosionSize", &ChunkHolder::ExplosionSize)
        .Field("rockChunks", &ChunkHolder::rockChunks);
}

VELM_DEFINE_TYPE(ChunkHolder, "ChunkHolder")

void ChunkHolder::Detonate() {}

void ChunkHolder::OnAwake() {}

void RockHoming::Reflect(platform::TypeBuilder<RockHoming>& type) {
    type.Field("rockType", &RockHoming::rockType)
        .Field("_rigidbody", &RockHoming::_rigidbody)
        .Field("_collider", &RockHoming::_collider)
        .Field("_state", &RockHoming::_state)
        .Field("_timeOfExplosion", &RockHoming::_timeOfExplosion);
}

VELM_DEFINE_TYPE(RockHoming, "RockHoming")

void RockHoming::Explode(float, float) {}

void RockHoming::OnAwake() {}

void RockHoming::OnUpdate() {}

void RockChunk::Reflect(platform::TypeBuilder<RockChunk>& type) {
    type.Field("_rigidbody", &RockChunk::_rigidbody).Field("_collider", &RockChunk::_collider);
}

VELM_DEFINE_TYPE(RockChunk, "RockChunk")

void RockChunk::Explode(float, float) {}

void RockChunk::OnAwake() {}

void RockCollectedPopup::Reflect(platform::TypeBuilder<RockCollectedPopup>& type) {
    type.Field("_txtPopup", &RockCollectedPopup::_txtPopup)
        .Field("_myNewImage", &RockCollectedPopup::_myNewImage)
        .Field("_myImage", &RockCollectedPopup::_myImage)
        .Field("_pool", &RockCollectedPopup::_pool)
        .Method("Deleteme", &RockCollectedPopup::Deleteme);
}

VELM_DEFINE_TYPE(RockCollectedPopup, "RockCollectedPopup")

void RockCollectedPopup::OnInstantiated(PrefabPool&) {}

void RockCollectedPopup::SetIcon(const platform::Sprite&) {}

void RockCollectedPopup::Deleteme() {}

void RockCollectedPopup::OnUpdate() {}
