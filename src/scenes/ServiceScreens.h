#pragma once

namespace skyhop {

class Scene;
struct GameServices;

// The screens of the services' stand-ins, over everything else in the scene: the house adverts'
// banner and full-screen advert, and the rate prompt. Services that draw themselves get none.
void addServiceScreens(Scene& scene, GameServices& services);

}  // namespace skyhop
