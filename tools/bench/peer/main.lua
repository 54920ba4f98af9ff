-- The hand-washing win drawn with LOVE, for comparing the cost of a frame
-- with Loo Rush's: the stage's pictures where the game puts them, the tap's
-- shower of drops and the five bursts of sparks with the game's emitter
-- settings (as far as LOVE's emitter can say them). The game's positions are
-- in its 1024 x 768 design space with y up; LOVE counts y down.
--   love tools/bench/peer ASSET_IMAGES_DIR FRAMES
-- Prints the CPU time per frame (all threads) over FRAMES frames, after the
-- bursts have filled up.

local HEIGHT = 768
local STEP = 1 / 60
local FILL_FRAMES = 66  -- about as long as the sparks have flown when the game's figure starts

local function image(folder, name)
    local file = assert(io.open(folder .. "/" .. name, "rb"), "cannot read " .. name)
    local bytes = file:read("*a")
    file:close()
    return love.graphics.newImage(love.filesystem.newFileData(bytes, name))
end

-- A sprite centred on a design point (or anchored by its left edge).
local function sprite(picture, x, y, options)
    options = options or {}
    return {
        picture = picture, x = x, y = HEIGHT - y, alpha = options.alpha or 1, scaleX = options.scaleX or 1,
        originX = options.leftAnchored and 0 or picture:getWidth() / 2, originY = picture:getHeight() / 2,
    }
end

-- The tap's shower. Drops whose life would be negative are never born in
-- the game, so the rate here is the share that is born.
local function shower(drop)
    local life, lifeVar = 0.25, 0.5
    local born = (life + lifeVar) / (2 * lifeVar)
    local system = love.graphics.newParticleSystem(drop, 1000)
    system:setEmissionRate(1000 / 0.86 * born)
    system:setParticleLifetime(0, life + lifeVar)
    system:setPosition(440, HEIGHT - 575)
    system:setEmissionArea("uniform", 18, 0)
    system:setDirection(math.rad(-20))
    system:setSpread(math.rad(200))
    system:setSpeed(0, 20)
    system:setLinearAcceleration(0, 1400, 0, 1400)
    system:setSizes(20 / drop:getWidth(), 10 / drop:getWidth())
    system:setSizeVariation(0.5)
    system:setRotation(math.rad(-30), math.rad(30))
    system:setSpin(0, math.rad(60) / 0.375)
    system:setColors(1, 1, 1, 0.8, 1, 1, 1, 0.5)
    return { system = system, blend = { "alpha", "alphamultiply" } }
end

-- One burst of sparks. Colours take the middle of the game's variances; the
-- start size the mean of the game's sizes, which are never below zero.
local function burst(spark, x, y)
    local system = love.graphics.newParticleSystem(spark, 500)
    system:setEmissionRate(500 / 0.5)
    system:setParticleLifetime(0.5 - 0.42, 0.5 + 0.42)
    system:setPosition(x, HEIGHT - y)
    system:setEmissionArea("uniform", 10, 30)
    system:setDirection(0)
    system:setSpread(2 * math.pi)
    system:setSpeed(140 - 60, 140 + 60)
    system:setRadialAcceleration(10, 10)
    system:setSizes(7.8 / spark:getWidth(), 20 / spark:getWidth())
    system:setRotation(math.rad(-45), math.rad(45))
    system:setSpin(math.pi / 0.5, math.pi / 0.5)
    system:setColors(0.8, 0.75, 0.75, 0.85, 0.8, 0.77, 0.8, 0.5)
    return { system = system, blend = { "alpha", "premultiplied" } }
end

local sprites, systems, frames

function love.load(args)
    local folder, count = args[1], tonumber(args[2] or "")
    if not folder or not count or count < 1 then
        io.stderr:write("usage: love tools/bench/peer ASSET_IMAGES_DIR FRAMES\n")
        love.event.quit(2)
        return
    end
    frames = math.floor(count)
    local picture = function(name) return image(folder, name) end
    sprites = {
        sprite(picture("sc1_bg.png"), 512, 384),
        sprite(picture("sc1_hands.png"), 512, 214),
        sprite(picture("sc1_handDust.png"), 512, 210, { alpha = 46 / 255 }),
    }
    local over = {
        sprite(picture("sc1_waterTap.png"), 335, 600),
        sprite(picture("timer_barFrame.png"), 5, 650, { leftAnchored = true }),
        sprite(picture("timer_bar.png"), 0, 650, { leftAnchored = true, scaleX = 0.6 }),
    }
    local spark = picture("particle_spark.png")
    systems = {
        shower(picture("Drop.png")),
        over,
        burst(spark, 512, 384), burst(spark, 712, 384), burst(spark, 312, 384),
        burst(spark, 512, 584), burst(spark, 512, 184),
    }
end

local function drawSprite(s)
    love.graphics.setColor(1, 1, 1, s.alpha)
    love.graphics.draw(s.picture, s.x, s.y, 0, s.scaleX, 1, s.originX, s.originY)
end

local function update()
    for _, layer in ipairs(systems) do
        if layer.system then layer.system:update(STEP) end
    end
end

local function draw()
    love.graphics.clear(0, 0, 0, 1)
    for _, s in ipairs(sprites) do drawSprite(s) end
    for _, layer in ipairs(systems) do
        if layer.system then
            love.graphics.setBlendMode(layer.blend[1], layer.blend[2])
            love.graphics.setColor(1, 1, 1, 1)
            love.graphics.draw(layer.system)
            love.graphics.setBlendMode("alpha", "alphamultiply")
        else
            for _, s in ipairs(layer) do drawSprite(s) end
        end
    end
    love.graphics.present()
end

-- Fixed steps as fast as the machine allows; no sleeping between frames.
function love.run()
    love.load(love.arg.parseGameArguments(arg))
    return function()
        if not frames then return 2 end
        for _ = 1, FILL_FRAMES do update() end
        local start = os.clock()
        for _ = 1, frames do
            love.event.pump()
            for name in love.event.poll() do
                if name == "quit" then return 1 end
            end
            update()
            draw()
        end
        local perFrame = (os.clock() - start) / frames * 1000
        io.write(string.format("frames %d cpu_ms_per_frame %.3f renderer %s\n", frames, perFrame,
                               select(1, love.graphics.getRendererInfo())))
        return 0
    end
end
