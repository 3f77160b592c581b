#!/usr/bin/env python3
# Known answers for the ambient effect tests, worked out by a second, independent model of the
# ten effects written in Python straight from their rules. Prints the values the C++ tests in
# ambient_test.cpp compare against. Run: python3 tests/render/ambient_known_answers.py
import math

PI = math.pi
TWO_PI = 2.0 * PI


class Twister:
    """MT19937 with the 69069 seeding, and the game's random_int."""

    def __init__(self, seed):
        self.mt = [0] * 624
        self.mt[0] = seed & 0xFFFFFFFF
        for i in range(1, 624):
            self.mt[i] = (69069 * self.mt[i - 1]) & 0xFFFFFFFF
        self.index = 624

    def next(self):
        if self.index >= 624:
            for k in range(624):
                y = (self.mt[k] & 0x80000000) | (self.mt[(k + 1) % 624] & 0x7FFFFFFF)
                self.mt[k] = self.mt[(k + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            self.index = 0
        y = self.mt[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y

    def r(self, n):
        if n < 0:
            return 0
        return (self.next() * (n + 1)) >> 32

    def u(self, w):
        return self.r(10000) * w / 10000.0 - w / 2.0


G = None


def r(n):
    return G.r(n)


def u(w):
    return G.u(w)


def wrap(a):
    w = math.fmod(a, TWO_PI)
    if w < 0.0:
        w += TWO_PI
    if w >= TWO_PI:
        w -= TWO_PI
    return w


def turn(a, b):
    d = wrap(b - a)
    if d > PI:
        d -= TWO_PI
    return d


def mid(a, b):
    return wrap(a + turn(a, b) / 2.0)


def ease(a, b, f):
    return wrap(a + turn(a, b) * f)


class O:
    def __init__(self, **kw):
        self.__dict__.update(kw)


# ---- births ---------------------------------------------------------------------------------
def e0_birth(o, start):
    o.vy = (r(8000) + 10000) * 0.0001
    o.period = r(500) + 500
    o.s = (r(6000) + 6000) * 0.0001
    o.x = r(720) - 40
    if start:
        o.y = r(math.floor(580 + 100 * o.s)) - 100 - 50 * o.s
    else:
        o.y = r(100) - 100 - 50 * o.s


def e1_birth():
    o = O()
    o.x = 320 + u(720)
    o.y = 240 + u(560)
    o.speed = 1 + u(0.5)
    o.heading = u(TWO_PI)
    o.turn = u(PI / 45)
    o.turn_acc = u(PI / 1500)
    o.dspeed = u(0.02)
    o.dspeed_acc = u(0.0004)
    o.counter = r(20)
    o.ds = 0.0
    return o


def e3_riser(o, start):
    o.s = 0.75 + u(0.5)
    o.x = r(740) - 50
    o.heading = -PI / 2 + u(PI / 8)
    o.spin = u(TWO_PI)
    o.speed = 1.1 + u(0.2)
    o.period = r(40) + 50
    if start:
        o.y = r(math.floor(680 + 200 * o.s)) - 100 * o.s
    else:
        o.y = r(200) + 480 + 100 * o.s


def e3_swimmer(o, start):
    o.s = 0.4 + u(0.4)
    o.image = r(2) + 1
    o.top = 3 + u(1)
    o.bottom = 1 + u(1)
    o.damping = 0.99 + u(0.01)
    o.speed = o.bottom + r(math.floor(1000 * (o.top + u(0.5)) - 1000 * o.bottom)) / 1000
    o.y = r(480)
    if start:
        o.x = r(math.floor(740 + 680 * o.s)) - 340 * o.s
    else:
        o.x = r(100) + 640 + 340 * o.s


def e4_birth(o, start):
    o.period = r(180) + 60
    o.counter = r(o.period)
    o.s = 0.5 + u(0.3)
    o.speed = 2 + u(1)
    o.flap = (o.speed + 2) / 2
    o.heading = TWO_PI + u(PI / 4)
    o.turn = u(PI / 240)
    m = 140 * o.s
    if start:
        o.x = r(math.floor(840 + 280 * o.s)) - 200 - m
    else:
        o.x = u(200) - 100 - m
    o.y = 240 + u(2 * (240 + m))


def e5_birth(o, start):
    o.s = 0.5 + u(0.2)
    o.spin = u(TWO_PI)
    o.heading = 5 * PI / 8 + u(PI / 8)
    o.image = r(1)
    o.period = r(20) + 80
    o.speed = 1.6 + u(0.4)
    o.x = 420 + u(2 * (420 + 100 * o.s))
    if start:
        o.y = r(math.floor(740 + 200 * o.s)) - 100 - 100 * o.s
    else:
        o.y = -r(100) - 100 * o.s


def e7_birth(o, start):
    o.speed = (r(10000) + 12000) * 0.0001
    o.period = r(400) + 400
    o.direction = 2 * r(1) - 1
    o.s = (r(1600) + 1600) * 0.0001
    o.heading = math.atan2(480, 320) + u(PI / 8)
    o.image = r(3)
    o.x = r(math.floor(640 + 400 * o.s)) - 200 * o.s
    o.y = r(math.floor(480 + 400 * o.s)) - 200 * o.s
    if not start:
        for _ in range(100):
            if o.y + 200 * o.s < 0 or o.x + 200 * o.s < 0:
                break
            o.x -= math.cos(o.heading) * 10
            o.y -= math.sin(o.heading) * 10


# ---- frames ---------------------------------------------------------------------------------
def e0_frame(t):
    for k, o in enumerate(P['e0']):
        if o.y - 50 * o.s > 480:
            e0_birth(o, False)
        o.y += o.vy


def e1_frame(t):
    for k, o in enumerate(P['e1']):
        o.counter += 1
        if r(100 - o.counter) < 2:
            o.turn_acc = u(PI / 3000)
            o.dspeed_acc = u(0.0004)
            o.counter = 0
        o.turn = min(max(o.turn + o.turn_acc, -PI / 90), PI / 90)
        o.dspeed = min(max(o.dspeed + o.dspeed_acc, -0.01), 0.01)
        o.speed += o.dspeed
        if o.speed > 1.25 or o.speed < 0.75:
            o.speed = 1.0
        o.heading += o.turn
        o.x += math.cos(o.heading) * o.speed
        o.y += math.sin(o.heading) * o.speed
        m = 35 * o.ds
        if o.x + m < -40 or o.x - m > 680 or o.y + m < -40 or o.y - m > 520:
            o.heading = math.atan2(240 - o.y, 320 - o.x) + u(PI / 3)
            o.turn = o.turn / 3
        o.ds = (math.sin((12 * k + t) * PI / 120) * 0.5 + 1) * 0.5


def e2_frame(t):
    D = P['e2']
    for o in D:
        if not o.active:
            continue
        o.vx = o.vx * 0.995
        o.vy = o.vy + 1 / 30
        o.x += o.vx
        o.y += o.vy
        if o.y > o.split:
            for side in (-1, 1):
                free = [c for c in D if not c.active]
                if not free:
                    continue
                c = free[0]
                c.x, c.y = o.x, o.y
                c.s = o.s / math.sqrt(2)
                c.vx = side * o.vy / 5
                c.vy = -1.0
                c.split = o.y + 120 + r(240)
                c.active = True
            o.active = False
    for o in D:
        if o.active and (o.y - 70 * o.s > 480 or o.x + 70 * o.s < 0 or o.x - 70 * o.s > 640):
            o.active = False
    if t % 30 == 0:
        free = [c for c in D if not c.active]
        if free:
            o = free[0]
            o.s = 0.5 + u(2 * (0.5 / (2 * math.sqrt(2))))
            o.vy = 1 + u(2)
            o.vx = 0.0
            o.x = 320 + u(2 * (320 + 70 * o.s))
            o.y = r(100) - 100 - 70 * o.s
            o.split = o.y + 120 + r(240)
            o.active = True


def e3_frame(t):
    for o in P['e3r']:
        if o.y + 100 * o.s < 0:
            e3_riser(o, False)
        w = math.sin(TWO_PI * (t % o.period) / o.period) * (PI / 16)
        o.y += math.sin(o.heading + w) * o.speed
        o.x += math.cos(o.heading + w) * o.speed
    for o in P['e3s']:
        if o.x + 340 * o.s < 0:
            e3_swimmer(o, False)
        o.x -= o.speed
        o.speed = o.speed * o.damping
        if o.speed < o.bottom:
            o.speed = o.top + u(0.5)


def e4_frame(t):
    for o in P['e4']:
        m = 140 * o.s
        if o.y + m < 0 or o.y - m > 480 or o.x - m > 640:
            e4_birth(o, False)
        o.heading += o.turn
        target = math.atan2(240 * math.sin(TWO_PI * o.counter / o.period), 640)
        o.heading = ease(o.heading, target, 0.025)
        o.x += math.cos(o.heading) * o.speed
        o.y += math.sin(o.heading) * o.speed
        o.counter += 1


def e5_frame(t):
    for o in P['e5']:
        if o.y - 100 * o.s > 480:
            e5_birth(o, False)
        w = math.sin(TWO_PI * (t % o.period) / o.period) * (PI / 24)
        o.y += math.sin(o.heading + w) * o.speed
        o.x += math.cos(o.heading + w) * o.speed


def e6_frame(t):
    S = P['e6']
    if t % 12 == 0:
        free = [c for c in S if not c.active]
        if free:
            o = free[0]
            o.speed = 2 + u(2)
            o.heading = 3 * PI / 2 + u(PI / 2)
            o.turn = u(PI / 180)
            o.turn_acc = u(PI / 10800)
            o.s = 1.1 + u(0.5)
            o.ds = (u(0.5) - 1) / 240
            a = u(640)
            o.x = 320 + u(2 * a)
            o.y = 480 - math.sin(o.heading) * 160 * o.s
            o.branch = o.y - (320 + u(320))
            o.mirror = r(1)
            o.active = True
    for o in S:
        if not o.active:
            continue
        o.turn_acc = o.turn_acc * 0.9975
        o.turn = o.turn * 0.9975
        o.heading = ease(o.heading, 3 * PI / 2, 0.02)
        if o.y <= o.branch:
            o.ds = (u(0.5) - 1) / 180
            o.turn = u(PI / 180)
            o.turn_acc = u(PI / 10800)
            o.branch = o.y - (320 + u(320))
            free = [c for c in S if not c.active]
            if free:
                c = free[0]
                c.x, c.y = o.x, o.y
                c.speed = o.speed + u(1)
                c.heading = o.heading
                c.turn = o.turn + u(PI / 180)
                c.turn_acc = o.turn_acc + u(PI / 10800)
                c.s = o.s
                c.ds = o.ds + u(0.25) / 240
                c.branch = o.y - (320 + u(320))
                c.mirror = o.mirror
                c.active = True
        o.turn += o.turn_acc
        o.heading += o.turn
        if o.ds < 0:
            o.s += o.ds * ((640 - o.y) / 320 + 0.2)
        else:
            o.s += o.ds
        o.x += math.cos(o.heading) * o.speed
        o.y += math.sin(o.heading) * o.speed
        if o.s <= 0 or o.x + 160 * o.s < 0 or o.x - 160 * o.s > 640 or o.y + 160 * o.s < 0:
            o.active = False


def e7_frame(t):
    for o in P['e7']:
        if o.y - 200 * o.s > 480 or o.x - 200 * o.s > 640:
            e7_birth(o, False)
        o.y += math.sin(o.heading) * o.speed
        o.x += math.cos(o.heading) * o.speed


def e8_frame(t):
    SEG, BL = P['e8'], P['e8b']
    n = sum(1 for s in SEG if s.active)
    tips = sum(1 for s in SEG if s.active and not s.branched and s.kind == 0)
    blossoms = sum(1 for b in BL if b.active)
    if tips == 0:
        s = SEG[0]
        s.x, s.y, s.L, s.W, s.dL, s.dW = 320.0, 480.0, 1.0, 1.0, 3.63, 0.5445
        s.angle, s.active, s.age, s.branch_age, s.branched, s.kind = -PI / 2, True, 0, 60, False, 0
        tips = 1
    for s in SEG:
        if not s.active or s.branched:
            continue
        s.age += 1
        if s.age <= s.branch_age:
            continue
        c = 320 - 2 * s.y / 3
        px = 320 + u(2 * c)
        aim = math.atan2(-480, px - s.x) + u(PI / 2)
        spread = 7 * PI / 45 + u(PI / 5)
        s.branched = True
        s.dL = 0.0
        if s.kind == 1:
            if blossoms <= 3 or r(15) >= blossoms:
                free = [b for b in BL if not b.active]
                if free:
                    b = free[0]
                    b.x = s.x + math.cos(s.angle) * s.L
                    b.y = s.y + math.sin(s.angle) * s.L
                    b.scale = 0.0
                    b.growth = 0.01 + u(0.004)
                    b.angle = mid(s.angle, aim)
                    b.mirror = r(1)
                    b.active = True
                    blossoms += 1
        else:
            o = tips - 1
            sides = [-1, 1]
            if n >= 30:
                sides = [2 * r(1) - 1]
            tx = s.x + math.cos(s.angle) * s.L
            ty = s.y + math.sin(s.angle) * s.L
            for side in sides:
                free = [c2 for c2 in SEG if not c2.active]
                if not free:
                    continue
                ch = free[0]
                ch.kind = r(1) if o > 1 else 0
                if ch.kind == 0:
                    o += 1
                    ch.branch_age = r(60 - n) + 60 + n
                else:
                    ch.branch_age = r(30) + 30
                ch.x, ch.y, ch.L, ch.W = tx, ty, 0.0, 0.0
                ch.dL = (u(0.006) + 0.003) * ch.y + 0.75
                ch.dW = ((u(0.006) + 0.003) * ch.y + 0.75) * 0.1
                ch.angle = mid(s.angle, aim + side * spread)
                ch.age, ch.branched, ch.active = 0, False, True
            tips = o
    for s in SEG:
        if not s.active:
            continue
        s.y += 1
        s.L += s.dL
        s.W += s.dW
        s.dW = s.dW * 0.995
        if s.L > 200:
            s.dL = s.dL * 0.99
        ax, ay = math.cos(s.angle), math.sin(s.angle)
        nx, ny = math.cos(s.angle - PI / 2), math.sin(s.angle - PI / 2)
        reach, hw = 1.1 * s.L, s.W / 2
        q = [(s.x + nx * hw, s.y + ny * hw), (s.x + ax * reach + nx * hw, s.y + ay * reach + ny * hw),
             (s.x + ax * reach - nx * hw, s.y + ay * reach - ny * hw), (s.x - nx * hw, s.y - ny * hw)]
        if all(p[1] > 480 + s.W for p in q) or all(p[0] < -s.W for p in q) or all(p[0] > 640 + s.W for p in q):
            s.active = False
    for b in BL:
        if not b.active:
            continue
        b.y += 1
        m = 150 * b.scale
        if b.y - m > 480 or b.x + m < 0 or b.x - m > 640:
            b.active = False
            continue
        b.scale += b.growth
        b.growth = b.growth * 0.982


FRAMES = {0: e0_frame, 1: e1_frame, 2: e2_frame, 3: e3_frame, 4: e4_frame, 5: e5_frame,
          6: e6_frame, 7: e7_frame, 8: e8_frame}


def init(seed):
    global G, P
    G = Twister(seed)
    P = {}
    P['e0'] = [O() for _ in range(10)]
    for o in P['e0']:
        e0_birth(o, True)
    P['e1'] = [e1_birth() for _ in range(20)]
    P['e3r'] = [O() for _ in range(12)]
    for o in P['e3r']:
        e3_riser(o, True)
    P['e3s'] = [O() for _ in range(6)]
    for o in P['e3s']:
        e3_swimmer(o, True)
    P['e4'] = [O() for _ in range(8)]
    for o in P['e4']:
        e4_birth(o, True)
    P['e5'] = [O() for _ in range(12)]
    for o in P['e5']:
        e5_birth(o, True)
    P['e7'] = [O() for _ in range(10)]
    for o in P['e7']:
        e7_birth(o, True)
    P['e2'] = [O(active=False) for _ in range(50)]
    for t in range(300):
        e2_frame(t)
    P['e6'] = [O(active=False) for _ in range(40)]
    P['e8'] = [O(active=False, branched=False, kind=0) for _ in range(40)]
    P['e8b'] = [O(active=False) for _ in range(15)]


def show(name, value):
    if isinstance(value, float):
        print(f"  {name} = {value!r}")
    else:
        print(f"  {name} = {value}")


SEED = 20150715

if __name__ == '__main__':
    init(SEED)
    print(f"after start-up, seed {SEED}:")
    show("next output", G.next())
    init(SEED)
    o = P['e0'][9]
    print("rosette 9:", o.x, o.y, o.vy, o.s, o.period)
    o = P['e1'][19]
    print("wanderer 19:", o.x, o.y, o.speed, o.heading, o.turn, o.turn_acc, o.dspeed, o.dspeed_acc, o.counter)
    o = P['e3r'][11]
    print("riser 11:", o.x, o.y, o.heading, o.s, o.spin, o.speed, o.period)
    o = P['e3s'][5]
    print("swimmer 5:", o.x, o.y, o.speed, o.top, o.bottom, o.s, o.damping, o.image)
    o = P['e4'][7]
    print("flapper 7:", o.x, o.y, o.speed, o.heading, o.s, o.turn, o.flap, o.counter, o.period)
    o = P['e5'][11]
    print("tumbler 11:", o.x, o.y, o.s, o.speed, o.heading, o.spin, o.image, o.period)
    o = P['e7'][9]
    print("drifter 9:", o.x, o.y, o.speed, o.heading, o.s, o.period, o.direction, o.image)
    act = [i for i, d in enumerate(P['e2']) if d.active]
    print("drops active:", len(act), act)
    d = P['e2'][act[0]]
    print("first drop:", d.x, d.y, d.vx, d.vy, d.s, d.split)
    for e in range(9):
        init(SEED)
        for t in range(700):
            FRAMES[e](t)
        print(f"effect {e} after 700 frames from start-up: next output {G.next()}")
        if e == 0:
            o = P['e0'][0]; print("   rosette 0:", o.x, o.y)
        if e == 1:
            o = P['e1'][0]; print("   wanderer 0:", o.x, o.y, o.heading, o.speed)
        if e == 2:
            act = [i for i, d in enumerate(P['e2']) if d.active]
            print("   drops active:", len(act), "drop", act[0], P['e2'][act[0]].x, P['e2'][act[0]].y)
        if e == 3:
            o = P['e3r'][0]; print("   riser 0:", o.x, o.y)
            o = P['e3s'][0]; print("   swimmer 0:", o.x, o.speed)
        if e == 4:
            o = P['e4'][0]; print("   flapper 0:", o.x, o.y, o.heading)
        if e == 5:
            o = P['e5'][0]; print("   tumbler 0:", o.x, o.y)
        if e == 6:
            act = [i for i, s in enumerate(P['e6']) if s.active]
            print("   stems active:", len(act), "stem", act[0], P['e6'][act[0]].x, P['e6'][act[0]].y, P['e6'][act[0]].s)
        if e == 7:
            o = P['e7'][0]; print("   drifter 0:", o.x, o.y)
        if e == 8:
            act = [i for i, s in enumerate(P['e8']) if s.active]
            bl = [i for i, b in enumerate(P['e8b']) if b.active]
            print("   segments active:", len(act), "blossoms:", len(bl), "segment", act[-1], P['e8'][act[-1]].x, P['e8'][act[-1]].y, P['e8'][act[-1]].L)
