-- The peer of the side-by-side benchmark: a 1024 x 768 window, no vsync, no
-- stencil or depth buffer, no multisampling, and only the modules drawing
-- needs.
function love.conf(t)
    t.identity = "loorush-peer-bench"
    t.window.title = "Loo Rush peer benchmark"
    t.window.width = 1024
    t.window.height = 768
    t.window.vsync = 0
    t.window.resizable = false
    t.window.stencil = false
    t.window.depth = false
    t.window.msaa = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
    t.modules.touch = false
end
