-- The LOVE peer of Loo Rush's side-by-side benchmark: draws the very frame
-- that the game draws at one of its moments, from the list of its draws that
-- loorush-draw-list writes (bench/DrawList.h), with LOVE's fair settings:
-- pictures without an alpha channel drawn at full opacity without blending,
-- every picture's transform and every particle batch made once.
--   love bench/peer LIST FRAMES
-- With FRAMES 0 it shows the first frame and quits (the start-up figure);
-- otherwise it draws one frame to warm up, as the game's side does, then
-- FRAMES frames, and prints the CPU time per frame of the whole process.

local HEIGHT = 768

-- PNG colour type 2 (RGB) or 0 (grey): no alpha channel, every pixel opaque.
local function isOpaque(path)
    local file = assert(io.open(path, "rb"), "cannot read " .. path)
    local header = file:read(26)
    file:close()
    local colourType = header:byte(26)
    return colourType == 2 or colourType == 0
end

local images = {}
local function image(path)
    if not images[path] then
        if path == "-" then
            local white = love.image.newImageData(1, 1)
            white:setPixel(0, 0, 1, 1, 1, 1)
            images[path] = { image = love.graphics.newImage(white), opaque = false }
        else
            local file = assert(io.open(path, "rb"), "cannot read " .. path)
            local bytes = file:read("*a")
            file:close()
            images[path] = {
                image = love.graphics.newImage(love.filesystem.newFileData(bytes, path)), opaque = isOpaque(path),
            }
        end
    end
    return images[path]
end

local function numbers(line, count)
    local values, rest = {}, line
    for i = 1, count do
        local value, after = rest:match("^(%S+)%s*(.*)$")
        values[i], rest = tonumber(value), after
    end
    return values, rest
end

-- The game's node transform (y up) with the picture's pixels (y down) filling
-- (0, 0, w, h), as one transform to the window's pixels (y down).
local function pictureTransform(a, b, c, d, tx, ty, w, h, picture)
    local sx, sy = w / picture:getWidth(), h / picture:getHeight()
    return love.math.newTransform():setMatrix("row",
        a * sx, -c * sy, 0, c * h + tx,
        -b * sx, d * sy, 0, HEIGHT - d * h - ty,
        0, 0, 1, 0,
        0, 0, 0, 1)
end

local blends = { alpha = { "alpha", "alphamultiply" }, premultiplied = { "alpha", "premultiplied" },
                 add = { "add", "alphamultiply" } }

local function readList(path)
    local draws = {}
    local lines = assert(io.lines(path), "cannot read " .. path)
    for line in lines do
        local kind, rest = line:match("^(%a+) (.*)$")
        if kind == "picture" then
            local v, file = numbers(rest, 9)
            local picture = image(file)
            draws[#draws + 1] = {
                image = picture.image, alpha = v[9] / 255, replace = picture.opaque and v[9] == 255,
                transform = pictureTransform(v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], picture.image),
            }
        elseif kind == "particles" then
            local blend, after = rest:match("^(%a+) (.*)$")
            local v, file = numbers(after, 7)
            local picture = image(file).image
            local batch = love.graphics.newSpriteBatch(picture, v[7], "static")
            local scale = math.sqrt(math.abs(v[1] * v[4] - v[2] * v[3]))
            for _ = 1, v[7] do
                local q = numbers(lines(), 8)
                local x, y = v[1] * q[1] + v[3] * q[2] + v[5], v[2] * q[1] + v[4] * q[2] + v[6]
                batch:setColor(q[5], q[6], q[7], q[8])
                batch:add(x, HEIGHT - y, math.rad(q[4]), q[3] * scale / picture:getWidth(),
                    q[3] * scale / picture:getHeight(), picture:getWidth() / 2, picture:getHeight() / 2)
            end
            draws[#draws + 1] = { batch = batch, blend = blends[blend] }
        end
    end
    return draws
end

local function draw(draws)
    love.graphics.clear(0, 0, 0, 1)
    for _, d in ipairs(draws) do
        if d.batch then
            love.graphics.setBlendMode(d.blend[1], d.blend[2])
            love.graphics.setColor(1, 1, 1, 1)
            love.graphics.draw(d.batch)
        else
            love.graphics.setBlendMode(d.replace and "replace" or "alpha", "alphamultiply")
            love.graphics.setColor(1, 1, 1, d.alpha)
            love.graphics.draw(d.image, d.transform)
        end
    end
    love.graphics.present()
end

function love.run()
    local args = love.arg.parseGameArguments(arg)
    local list, frames = args[1], tonumber(args[2] or "")
    if not list or not frames or frames < 0 then
        io.stderr:write("usage: love bench/peer LIST FRAMES\n")
        return function() return 2 end
    end
    local draws = readList(list)
    return function()
        love.event.pump()
        draw(draws)
        if frames == 0 then return 0 end
        local start = os.clock()
        for _ = 1, frames do
            love.event.pump()
            for name in love.event.poll() do
                if name == "quit" then return 1 end
            end
            draw(draws)
        end
        local perFrame = (os.clock() - start) / frames * 1000
        io.write(string.format("frames %d cpu_ms_per_frame %.3f renderer %s\n", frames, perFrame,
                               select(4, love.graphics.getRendererInfo())))
        return 0
    end
end
