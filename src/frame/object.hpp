// The base of every object kind of the game: an engine instance that knows its game.
#pragma once

#include <memory>

#include "engine/engine.hpp"
#include "engine/instance.hpp"
#include "frame/game.hpp"

namespace qm {

class GameObject : public Instance {
  public:
    Game& game() const { return Game::of(engine()); }
    Globals& g() const { return game().g; }
    Engine& eng() const { return engine(); }
};

// Registers kind T (T::kKind) with its parent group and the sprite it starts with.
template <class T>
void register_kind(Game& game, KindId parent, SpriteId sprite = -1) {
    game.eng.kinds.add(T::kKind, kind_name(T::kKind), parent, [] { return std::make_unique<T>(); });
    game.eng.kinds.set_sprite(T::kKind, sprite);
}

// Registers every kind of the list in frame/kinds.hpp (src/register_kinds.cpp), and the hooks the
// gameplay lends the input layer (gameplay/register.cpp).
void register_kinds(Game& game);
void connect_gameplay_hooks(Game& game);

}  // namespace qm
